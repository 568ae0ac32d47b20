#pragma once

#include "editors/customer/CCustomerWindow.h"
#include "model/CNetlistInfo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Enter Netlist Info": the part name, station name and macro number of each netlist (and
// manual code block), kept in NetlistInfos. The red mark shows while the shown values are
// complete; an edit left for another control of the window disables Exit until Save Changes.
// What the boxes show and Save Changes has not stored yet is stored when another name is chosen,
// when the window closes (Exit too), and before the document is saved or asked about.
class frmNetlistInfo final : public CCustomerWindow {
    Q_OBJECT
public:
    explicit frmNetlistInfo(Document& document, QWidget* owner = nullptr);

protected:
    void Load() override;
    bool StoreShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Selects the name at `index` and shows its entry, making a blank one when it has none.
    void SelectName(int index);
    void cbNetlists_Click();
    // Leaving the part, station or macro box.
    void BoxLostFocus();
    void btnUpdate_Click();
    // Stores the boxes into the entry of the name they show, marking the document when that
    // changes it; false (nothing stored, a box says why) when a document cannot store them.
    bool StoreEntry();
    // The shown values become the unchanged state: Exit is enabled again.
    void TakeShownAsStored();

    bool BoxesComplete() const;
    void UpdateMark();
    void RememberShown();
    bool ShownDiffers() const;
    int16_t MacroNumber() const;

    QComboBox* cbNetlists_;
    QLineEdit* txtPartID_;
    QLineEdit* txtAssemblyStation_;
    QLineEdit* txtMacroID_;
    QPushButton* btnUpdate_;
    QPushButton* btnExit_;
    QLabel* dot_;
    CNetlistInfo unchanged_;  // the shown name, part and station as last loaded or saved
    // The macro box's text then: an edit is a change of the text (01 for 1), and an empty box
    // left empty is no edit.
    QString unchangedMacro_;
};
