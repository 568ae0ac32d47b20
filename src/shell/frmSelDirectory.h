#pragma once

#include <QDialog>

#include "platform/SystemPath.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Select Directory": a folder picker. The drive list holds the mounted file systems, the folder
// list the folder tree of the chosen one. It starts from the text of `folderBox` and, on OK,
// writes the chosen folder back into it; Cancel and Esc leave the box alone.
class frmSelDirectory final : public QDialog {
    Q_OBJECT

public:
    frmSelDirectory(QWidget* parent, QLineEdit* folderBox);

    // The folder the folder list shows.
    SystemPath DirPath() const;
    // Shows `path` in the folder list, opened down to it; false when it is no readable folder.
    bool SetDirPath(const SystemPath& path);

private:
    void Form_Load();
    void drive_Change(int index);
    void Dir_Change();
    void cmdOK_Click();
    // Selects the drive list's entry for a mount root (added when the list lacks it).
    void ShowDrive(const SystemPath& root);
    void LoadChildren(QTreeWidgetItem* item);

    QLineEdit* folderBox_;
    QLabel* lblCurDir_ = nullptr;
    QComboBox* drive_ = nullptr;
    QTreeWidget* dir_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    int shownDrive_ = -1;
};
