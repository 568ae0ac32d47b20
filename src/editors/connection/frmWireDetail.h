#pragma once

#include <QDialog>

#include "editors/common/IDetailForm.h"

class CColorTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Add New Wire" dialog, the add-new dialog of the wire table: the wire's base and stripe
// colours, picked from MAIN's colour list, by number ("*3") or typed as new colours.
class frmWireDetail final : public QDialog, public IDetailForm {
    Q_OBJECT
public:
    frmWireDetail();
    ~frmWireDetail() override;

    // --- IDetailForm ---
    int TextBoxCount() const override { return 3; }
    QString Text(int index) const override;
    void SetText(int index, const QString& text) override;
    int SelStart(int index) const override;
    int SelLength(int index) const override;
    QString Result() const override;
    void ShowModal() override;
    void Unload() override;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Load();
    QLineEdit* Box(int index) const;
    // MAIN's colour table; nullptr without a document.
    CColorTable* Colors() const;
    void FillLists();
    // A character typed into a list: the colour name's key rules, "/" completion. True when
    // the key was dealt with here.
    bool ListKey(QComboBox* list, QKeyEvent* event);
    // The leave check of a list: a colour by number, or a new colour. Never refuses.
    void LeaveList(QComboBox* list);
    bool IsEntry(const QComboBox* list) const;
    QComboBox* ListOf(const QWidget* widget) const;
    void FocusChanged(QWidget* old, QWidget* now);

    QLabel* lblData0_;
    QLabel* lblData1_;
    QLabel* label1_;
    QLineEdit* txtData_[3];
    QLineEdit* txtResult_;
    QComboBox* cboColor_;
    QComboBox* cboColor2_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    bool checking_ = false;  // a leave check runs (its boxes move the focus)
    bool retyping_ = false;  // a converted key is on its way to the list
};
