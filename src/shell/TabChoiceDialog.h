#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// What the import and copy dialogs share: a list of tabs, the warning label above the buttons,
// OK and Cancel; modal, without minimise and maximise buttons. Esc and the close button run
// Cancel. Each dialog adds its own OK and Cancel.
class TabChoiceDialog : public QDialog {
public:
    QListWidget* lstTab = nullptr;
    QLabel* lblTable = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The list's text as selected ("" without a selection).
    QString SelectedTab() const;

    virtual void OKButton_Click() = 0;
    virtual void CancelButton_Click() = 0;

protected:
    TabChoiceDialog(const QString& objectName, const QString& caption, const QString& warning,
                    QWidget* parent);
    // Fills the list and selects the first entry.
    void FillTabs(const QStringList& names);
    // After OK: a fixture table splits its rows again, and the active window's grid re-reads its
    // table. The rows written mark the document themselves: an import or copy that wrote none
    // leaves it as it was.
    static void AfterTableReplaced();
    void reject() override;

public:
    // Centred on the main window (or the screen) and shown modally until hidden.
    void ShowModal();
};
