#pragma once

#include "editors/customer/CCustomerWindow.h"

class QListWidget;
class QPushButton;

// "Set Order of Assembly": moves names between "Current Netlists" and "Order of Assembly".
// AssemblyOrder follows the lists as they change: the ordered names in their order, then the
// others. Closing writes them once more, so that AssemblyOrder holds every name offered.
class frmOrderNetlists final : public CCustomerWindow {
    Q_OBJECT
public:
    explicit frmOrderNetlists(Document& document, QWidget* owner = nullptr);

protected:
    void Load() override;
    void Unload() override;

private:
    void btnAdd_Click();
    void btnRemove_Click();
    void Move(int step);  // Move Up (-1) and Move Down (+1)
    void MoveAll(QListWidget* from, QListWidget* to);
    // Makes AssemblyOrder what the lists show; true when that changed it.
    bool WriteOrder();
    // A step of the user's: the document is marked when AssemblyOrder changes.
    void StoreOrder();

    QListWidget* lstNetlists_;
    QListWidget* lstOrderedNetlists_;
    QPushButton* btnExit_;
};
