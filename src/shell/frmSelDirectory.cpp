/*
 * Shows a folder chooser that reads its starting folder from a line edit and writes the chosen
 * folder back to it on OK. The combo lists mount roots. The tree shows folders below the chosen
 * root, and a folder's children are listed only when it is first expanded or opened on the way to
 * a target. Each item keeps its full path text under kPathRole and a loaded flag under
 * kLoadedRole. SetDirPath rebuilds the tree from the top down to the target. Form_Load, drive
 * changes and OK all work through it and DirPath.
 */
#include "shell/frmSelDirectory.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "platform/PathText.h"
#include "platform/Prompter.h"
#include "platform/SystemPath.h"
#include "platform/widgets/FixedDialog.h"

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kLoadedRole = Qt::UserRole + 1;

// The drive list and the folder list keep a path as its text.
SystemPath KeptPath(const QVariant& kept) { return SystemPath(kept.toString()); }

// Returns the root of the file system holding `path`, or "/" when no storage information is found
// for it.
SystemPath MountRoot(const SystemPath& path) {
    const QStorageInfo storage(path.Text());
    return storage.isValid() ? SystemPath(storage.rootPath()).Absolute()
                             : SystemPath(QStringLiteral("/"));
}

}  // namespace

frmSelDirectory::frmSelDirectory(QWidget* parent, QLineEdit* folderBox)
    : QDialog(parent), folderBox_(folderBox) {
    setObjectName(QStringLiteral("frmSelDirectory"));
    setWindowTitle(QStringLiteral("Select Directory"));

    lblCurDir_ = new QLabel(this);
    lblCurDir_->setObjectName(QStringLiteral("lblCurDir"));
    lblCurDir_->setMinimumWidth(320);
    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("drive"));
    QStringList roots;
    // Only valid volumes are listed. A root mounted more than once appears once, the list is
    // sorted, and each item's data is the root text that ShowDrive looks up.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid()) roots << SystemPath(volume.rootPath()).Absolute().Text();
    }
    roots.removeDuplicates();
    roots.sort();
    for (const QString& root : roots) drive_->addItem(root, root);
    dir_ = new QTreeWidget(this);
    dir_->setObjectName(QStringLiteral("Dir"));
    dir_->setHeaderHidden(true);
    dir_->setMinimumHeight(240);

    cmdOK_ = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Enter goes to OK, not to Cancel.
    cmdCancel_->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addStretch();
    auto* lists = new QVBoxLayout;
    lists->addWidget(lblCurDir_);
    lists->addWidget(dir_);
    lists->addWidget(drive_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    MakeFixedDialog(this);

    Form_Load();

    // The signals are connected after Form_Load, so the first fill does not run the change
    // handlers.
    connect(drive_, &QComboBox::currentIndexChanged, this, [this](int i) { drive_Change(i); });
    connect(dir_, &QTreeWidget::currentItemChanged, this, [this] { Dir_Change(); });
    connect(dir_, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { LoadChildren(item); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSelDirectory::Form_Load() {
    // The box holds the folder as its text.
    const SystemPath start(folderBox_ ? folderBox_->text() : QString());
    lblCurDir_->setText(start.Shown());
    if (IsReadableFolder(start)) {
        ShowDrive(MountRoot(start));
        // If SetDirPath fails, the code falls through to the program folder's file system.
        if (SetDirPath(start)) return;
    }
    // A starting folder that is not there opens on the program folder's file system.
    const SystemPath root = MountRoot(SystemPath(QCoreApplication::applicationDirPath()));
    ShowDrive(root);
    SetDirPath(root);
}

// A root that is not in the list is appended so the combo can show it. Signals are blocked so
// selecting it does not run drive_Change, and shownDrive_ remembers it for undoing a failed
// change.
void frmSelDirectory::ShowDrive(const SystemPath& root) {
    int index = drive_->findData(root.Text());
    if (index < 0) {
        drive_->addItem(root.Text(), root.Text());
        index = drive_->count() - 1;
    }
    const QSignalBlocker block(drive_);
    drive_->setCurrentIndex(index);
    shownDrive_ = index;
}

void frmSelDirectory::drive_Change(int index) {
    const SystemPath root = KeptPath(drive_->itemData(index));
    // An unreadable root brings a message, and the combo goes back to the last shown entry.
    // Signals are blocked so the revert does not run drive_Change again.
    if (IsReadableFolder(root) && SetDirPath(root)) {
        shownDrive_ = index;
        return;
    }
    MsgBox(QStringLiteral("Component Unavailable"));
    const QSignalBlocker block(drive_);
    drive_->setCurrentIndex(shownDrive_);
}

bool frmSelDirectory::SetDirPath(const SystemPath& path) {
    if (!IsReadableFolder(path)) return false;
    const QByteArray target = path.Absolute().Native();
    const QByteArray root = KeptPath(drive_->itemData(drive_->currentIndex())).Native();
    // The slash in the test matters: with the root "/mnt/data", "/mnt/database" does not count as
    // under it. A root of "/" holds everything. A target that is not under the root starts the
    // tree at its own mount root.
    const bool under = root == "/" || target == root || target.startsWith(root + '/');
    const SystemPath top =
        under ? SystemPath::FromNative(root) : MountRoot(SystemPath::FromNative(target));
    // While the tree is rebuilt, signals are blocked so currentItemChanged does not fire for each
    // step. Dir_Change runs once at the end.
    const QSignalBlocker block(dir_);
    dir_->clear();
    auto* item = new QTreeWidgetItem(dir_, {top.Text()});
    item->setData(0, kPathRole, top.Text());
    // Open every level from the top down to the folder.
    const SystemPath rest = SystemPath::FromNative(target.mid(top.Native().size()));
    for (const QString& part : rest.Text().split(u'/', Qt::SkipEmptyParts)) {
        LoadChildren(item);
        item->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount(); ++i) {
            // The shown text may stand in for bytes of the name: the path holds them.
            if (KeptPath(item->child(i)->data(0, kPathRole)).FileName() == part) {
                next = item->child(i);
            }
        }
        // If a level is not found, the walk stops at the deepest folder reached, and the call
        // still returns true.
        if (!next) break;
        item = next;
    }
    LoadChildren(item);
    item->setExpanded(true);
    dir_->setCurrentItem(item);
    dir_->scrollToItem(item);
    Dir_Change();
    return true;
}

void frmSelDirectory::LoadChildren(QTreeWidgetItem* item) {
    // The loaded flag makes each folder list once, so a folder's children are not read again after
    // the first time.
    if (!item || item->data(0, kLoadedRole).toBool()) return;
    item->setData(0, kLoadedRole, true);
    const SystemPath path = KeptPath(item->data(0, kPathRole));
    QStringList names = FolderEntries(path, EntryKinds::Folders);
    // The sort is stable, so names equal apart from letter case keep the order FolderEntries gave
    // them.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& name : names) {
        auto* child = new QTreeWidgetItem(item, {ShownName(name)});
        child->setData(0, kPathRole, path.Join(name).Text());
        // Each child shows an expand mark before its contents are read. Once loaded, an empty
        // folder drops the mark (the line after the loop).
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

SystemPath frmSelDirectory::DirPath() const {
    const QTreeWidgetItem* item = dir_->currentItem();
    // With no current item the result is a default SystemPath.
    return item ? KeptPath(item->data(0, kPathRole)) : SystemPath();
}

void frmSelDirectory::Dir_Change() { lblCurDir_->setText(DirPath().Shown()); }

void frmSelDirectory::cmdOK_Click() {
    // The box gets the path's Text, not its Shown form, and Form_Load reads it back the same way.
    if (folderBox_) folderBox_->setText(DirPath().Text());
    accept();
}
