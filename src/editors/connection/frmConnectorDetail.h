#pragma once

#include <QDialog>
#include <array>

#include "editors/common/IDetailForm.h"

class FilteredLineEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The Add New Connector dialog: the name typed in another table's cell and the numbers of the
// new connector, one box per column of the Connectors table. The rows of the optional columns
// that the document parameters switch off are hidden and the rest close up. A box is checked
// when it loses the focus (a refused box keeps it, and no other box is checked meanwhile);
// OK checks the boxes not checked yet and, while "Switches" is 1, makes the connector's switch
// rows.
//
// The registry of table windows owns the object (the connector table's DetailForm); ShowDetail
// loads it afresh for each opening (the first text written loads it) and unloads it afterwards.
class frmConnectorDetail final : public QDialog, public IDetailForm {
    Q_OBJECT
public:
    static constexpr int kBoxes = 6;
    static constexpr int kRowPitch = 480;       // twips between the tops of two rows
    static constexpr int kDesignHeight = 4320;  // client height in twips, every row shown
    static constexpr int kDesignWidth = 3360;

    frmConnectorDetail();
    ~frmConnectorDetail() override;

    // --- IDetailForm ---
    int TextBoxCount() const override { return kBoxes; }
    QString Text(int index) const override;
    void SetText(int index, const QString& text) override;
    int SelStart(int index) const override;
    int SelLength(int index) const override;
    QString Result() const override;
    void ShowModal() override;
    void Unload() override;

    // txtData(index) (loads the dialog first).
    QLineEdit* Box(int index);
    bool IsLoaded() const { return loaded_; }

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override { cmdCancel_Click(); }

private:
    void Load();
    void EnsureLoaded() const;
    void Place();
    // The field check of a box leaving the focus; false when the table refused its value.
    bool CheckBox(int index);
    void Close();

    std::array<FilteredLineEdit*, kBoxes> boxes_{};
    std::array<QLabel*, kBoxes> labels_{};
    std::array<int, kBoxes> tops_{};
    std::array<bool, kBoxes> shown_{};
    std::array<bool, kBoxes> checked_{};
    QLineEdit* txtResult_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    int height_ = kDesignHeight;
    int buttonTop_ = 0;
    int pending_ = -1;
    bool loaded_ = false;
    bool checking_ = false;
    bool closing_ = false;
};
