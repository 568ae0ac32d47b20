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

QString Clean(const QString& path) { return SystemPath(path).Absolute().Text(); }

QString MountRoot(const QString& path) {
    const QStorageInfo storage(path);
    return storage.isValid() ? Clean(storage.rootPath()) : QStringLiteral("/");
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
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid()) roots << Clean(volume.rootPath());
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

    connect(drive_, &QComboBox::currentIndexChanged, this, [this](int i) { drive_Change(i); });
    connect(dir_, &QTreeWidget::currentItemChanged, this, [this] { Dir_Change(); });
    connect(dir_, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { LoadChildren(item); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSelDirectory::Form_Load() {
    const QString start = folderBox_ ? folderBox_->text() : QString();
    lblCurDir_->setText(ShownName(start));
    if (IsReadableFolder(start)) {
        ShowDrive(MountRoot(start));
        if (SetDirPath(start)) return;
    }
    // A starting folder that is not there opens on the program folder's file system.
    const QString root = MountRoot(QCoreApplication::applicationDirPath());
    ShowDrive(root);
    SetDirPath(root);
}

void frmSelDirectory::ShowDrive(const QString& root) {
    int index = drive_->findData(root);
    if (index < 0) {
        drive_->addItem(root, root);
        index = drive_->count() - 1;
    }
    const QSignalBlocker block(drive_);
    drive_->setCurrentIndex(index);
    shownDrive_ = index;
}

void frmSelDirectory::drive_Change(int index) {
    const QString root = drive_->itemData(index).toString();
    if (IsReadableFolder(root) && SetDirPath(root)) {
        shownDrive_ = index;
        return;
    }
    MsgBox(QStringLiteral("Component Unavailable"));
    const QSignalBlocker block(drive_);
    drive_->setCurrentIndex(shownDrive_);
}

bool frmSelDirectory::SetDirPath(const QString& path) {
    if (!IsReadableFolder(path)) return false;
    const QString target = Clean(path);
    const QString root = drive_->itemData(drive_->currentIndex()).toString();
    const bool under =
        root == QLatin1String("/") || target == root || target.startsWith(root + QLatin1Char('/'));
    const QString top = under ? root : MountRoot(target);
    const QSignalBlocker block(dir_);
    dir_->clear();
    auto* item = new QTreeWidgetItem(dir_, {top});
    item->setData(0, kPathRole, top);
    // Open every level from the top down to the folder.
    const QString rest = target.mid(top.size());
    for (const QString& part : rest.split(u'/', Qt::SkipEmptyParts)) {
        LoadChildren(item);
        item->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount(); ++i) {
            // The shown text may stand in for bytes of the name: the path holds them.
            if (GetFileName(item->child(i)->data(0, kPathRole).toString()) == part) {
                next = item->child(i);
            }
        }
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
    if (!item || item->data(0, kLoadedRole).toBool()) return;
    item->setData(0, kLoadedRole, true);
    const QString path = item->data(0, kPathRole).toString();
    QStringList names = FolderEntries(path, EntryKinds::Folders);
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& name : names) {
        auto* child = new QTreeWidgetItem(item, {ShownName(name)});
        child->setData(0, kPathRole, SystemPath(path).Join(name).Text());
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QString frmSelDirectory::DirPath() const {
    const QTreeWidgetItem* item = dir_->currentItem();
    return item ? item->data(0, kPathRole).toString() : QString();
}

void frmSelDirectory::Dir_Change() { lblCurDir_->setText(ShownName(DirPath())); }

void frmSelDirectory::cmdOK_Click() {
    if (folderBox_) folderBox_->setText(DirPath());
    accept();
}
