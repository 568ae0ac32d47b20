#pragma once

#include "compile/CCustomerWindow.h"

class QListWidget;
class QPushButton;

// "Set Order of Assembly": moves names between "Current Netlists" and "Order of Assembly".
// Exit rewrites AssemblyOrder: the ordered names in their order, then the others.
class frmOrderNetlists final : public CCustomerWindow {
    Q_OBJECT
public:
    explicit frmOrderNetlists(QWidget* owner = nullptr);

protected:
    void Load() override;

private:
    void btnAdd_Click();
    void btnRemove_Click();
    void Move(int step);  // Move Up (-1) and Move Down (+1)
    void MoveAll(QListWidget* from, QListWidget* to);
    void btnExit_Click();

    QListWidget* lstNetlists_;
    QListWidget* lstOrderedNetlists_;
    QPushButton* btnExit_;
};
