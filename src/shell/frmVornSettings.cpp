/*
 * Edits five per-user folders and the serial link's settings: the chosen port, each port's device
 * path and the baud rate. Form_Load fills the controls from the session's UserFolders and
 * CommSettings after LoadUserFolders and LoadCommSettings have refreshed them. cmdOK_Click checks
 * every folder before anything is written. It then updates the session objects and saves the
 * folders, the communication settings and each device path, reporting only the first save that
 * failed. The folder and port arrays are indexed from 1, so box i and port n use their own numbers
 * and slot 0 stays unused. Cancel or Esc also clears the session's PrivilegeMode flag.
 */
#include "shell/frmVornSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "model/CommSettings.h"
#include "model/SessionSettings.h"
#include "model/UserFolders.h"
#include "model/modValidation.h"
#include "platform/BusyCursor.h"
#include "platform/NativeFiles.h"
#include "platform/Prompter.h"
#include "platform/SerialLink.h"
#include "platform/SettingsStore.h"
#include "platform/SystemPath.h"
#include "platform/widgets/FixedDialog.h"
#include "platform/widgets/FocusOutChecks.h"
#include "platform/widgets/SelectAllText.h"
#include "shell/SessionObjects.h"
#include "shell/frmSelDirectory.h"
#include "shell/modSettingsNotKept.h"
#include "shell/modUserSettings.h"

namespace {

// Pairs a folder box's caption with the UserFolders entry that box edits.
struct FolderRow {
    const char* label;
    UserFolders::Folder folder;
};
// Indexed like txtDirectory_: entry 0 is a placeholder so that index i is folder box i, and the
// loops start at 1 and never read it.
constexpr FolderRow kFolderRows[frmVornSettings::kFolders + 1] = {
    {nullptr, UserFolders::Programs},
    {"Default File Location:", UserFolders::Programs},
    {"Template Location:", UserFolders::Templates},
    {"Backup File Location:", UserFolders::BackupFiles},
    {"Label File Location:", UserFolders::Labels},
    {"PID File Location:", UserFolders::Pid},
};

// A folder box passes when it names an existing folder that can be listed.
bool IsUsableFolder(const QString& text) {
    // The box holds the folder as its text.
    const SystemPath folder(text);
    // Empty or relative text fails before the filesystem is asked; "docs" fails even when such a
    // folder exists under the working directory.
    return !folder.IsEmpty() && folder.IsAbsolute() && IsReadableFolder(folder);
}

}  // namespace

frmVornSettings::frmVornSettings(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVornSettings"));
    setWindowTitle(QStringLiteral("VORN Settings"));

    tabSetup_ = new QTabWidget(this);
    tabSetup_->setObjectName(QStringLiteral("tabSetup"));
    auto* directories = new QWidget;
    auto* communications = new QWidget;
    tabSetup_->addTab(directories, QStringLiteral("Directories"));
    tabSetup_->addTab(communications, QStringLiteral("Communications"));

    auto* folderLayout = new QGridLayout(directories);
    // Each folder takes two grid rows: its caption spans both columns on row 2(i-1), with the box
    // and picker button below it. Folder 3's caption lands on row 4 and its box on row 5.
    for (int i = 1; i <= kFolders; ++i) {
        txtDirectory_[i] = new QLineEdit(directories);
        txtDirectory_[i]->setObjectName(QStringLiteral("txtDirectory%1").arg(i));
        txtDirectory_[i]->setMinimumWidth(300);
        SelectAllOnFocus(txtDirectory_[i]);
        auto* cmdSelectDirectory = new QPushButton(QStringLiteral("..."), directories);
        cmdSelectDirectory->setObjectName(QStringLiteral("cmdSelectDirectory%1").arg(i));
        // Auto-default is off, so focusing the button does not make it the one Enter presses.
        cmdSelectDirectory->setAutoDefault(false);
        folderLayout->addWidget(new QLabel(QString::fromLatin1(kFolderRows[i].label), directories),
                                2 * (i - 1), 0, 1, 2);
        folderLayout->addWidget(txtDirectory_[i], 2 * (i - 1) + 1, 0);
        folderLayout->addWidget(cmdSelectDirectory, 2 * (i - 1) + 1, 1);
        // i is captured by value, so each button opens the picker for its own box.
        connect(cmdSelectDirectory, &QPushButton::clicked, this,
                [this, i] { cmdSelectDirectory_Click(i); });
    }
    // Through this hidden box the picker gets its starting folder and gives its answer.
    txtTempDir_ = new QLineEdit(QStringLiteral("Used to temporarily save directory"), directories);
    txtTempDir_->setObjectName(QStringLiteral("txtTempDir"));
    txtTempDir_->hide();

    auto* ports = new QGroupBox(QStringLiteral("Analyzer Serial COM Port:"), communications);
    auto* portLayout = new QGridLayout(ports);
    QStringList devices;
    // The devices found now are offered, sorted, in every box. The boxes stay editable so an
    // absent device can still be typed, and NoInsert keeps typed text out of the lists.
    for (const SerialLink::FoundPort& found : SerialLink::FoundPorts()) devices << found.device;
    devices.sort();
    // Port n's option and its device box share grid row n-1. All options have the same parent, so
    // Qt makes them mutually exclusive.
    for (int n = 1; n <= kPorts; ++n) {
        optComPort_[n] = new QRadioButton(QStringLiteral("COM %1").arg(n), ports);
        optComPort_[n]->setObjectName(QStringLiteral("optComPort%1").arg(n));
        cboDevice_[n] = new QComboBox(ports);
        cboDevice_[n]->setObjectName(QStringLiteral("cboDevice%1").arg(n));
        cboDevice_[n]->setEditable(true);
        cboDevice_[n]->setInsertPolicy(QComboBox::NoInsert);
        cboDevice_[n]->addItems(devices);
        cboDevice_[n]->setMinimumWidth(180);
        SelectAllOnFocus(cboDevice_[n]);
        portLayout->addWidget(optComPort_[n], n - 1, 0);
        portLayout->addWidget(cboDevice_[n], n - 1, 1);
    }

    auto* baud = new QGroupBox(QStringLiteral("Baud Rate:"), communications);
    auto* baudLayout = new QVBoxLayout(baud);
    // Every baud option has the same group box as parent, so checking one unchecks the others.
    auto makeBaud = [&](const char* name, const char* caption) {
        auto* option = new QRadioButton(QString::fromLatin1(caption), baud);
        option->setObjectName(QString::fromLatin1(name));
        baudLayout->addWidget(option);
        return option;
    };
    rad2400Baud_ = makeBaud("rad2400Baud", "2400");
    rad4800Baud_ = makeBaud("rad4800Baud", "4800");
    rad9600Baud_ = makeBaud("rad9600Baud", "9600");
    rad38400Baud_ = makeBaud("rad38400Baud", "38400");

    auto* commLayout = new QHBoxLayout(communications);
    commLayout->addWidget(ports);
    commLayout->addWidget(baud, 0, Qt::AlignTop);

    // The tab widget becomes the dialog's body; the helper adds OK and Cancel and hands both
    // buttons back.
    const OkCancelButtons buttons = LayOutFixedDialog(this, tabSetup_, QStringLiteral("&OK"));
    cmdOK_ = buttons.cmdOK;
    cmdCancel_ = buttons.cmdCancel;

    // Filled before the signals below are connected, so setting the controls here cannot run
    // tabSetup_Click or the OK handler.
    Form_Load();

    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &frmVornSettings::reject);
    connect(tabSetup_, &QTabWidget::currentChanged, this, [this](int i) { tabSetup_Click(i); });
    new FocusOutChecks(this, true);
}

void frmVornSettings::Form_Load() {
    UserFolders& folders = SessionObjects::Current().folders;
    CommSettings& comm = SessionObjects::Current().comm;
    // The session objects are refilled from the store before the boxes read them.
    LoadUserFolders(folders);
    LoadCommSettings(comm);
    for (int i = 1; i <= kFolders; ++i) {
        txtDirectory_[i]->setText(folders.Path(kFolderRows[i].folder).Text());
    }
    // A stored number that is no port shows the first, as a speed none of the four shows 9600:
    // OK keeps a port.
    const int port = comm.Value(CommSettings::CommPort).ToInteger();
    optComPort_[SerialLink::IsPort(port) ? port : 1]->setChecked(true);
    // Each box shows that port's current device path, not the first listed device; setEditText
    // works because the boxes are editable.
    for (int n = 1; n <= kPorts; ++n) cboDevice_[n]->setEditText(SerialLink::DevicePath(n));
    switch (comm.Value(CommSettings::Baud).ToLong()) {
        case 2400:
            rad2400Baud_->setChecked(true);
            break;
        case 4800:
            rad4800Baud_->setChecked(true);
            break;
        case 38400:
            rad38400Baud_->setChecked(true);
            break;
        default:
            rad9600Baud_->setChecked(true);
    }
}

void frmVornSettings::cmdOK_Click() {
    // The busy cursor is held in a unique_ptr so it can be dropped before the closing warning; the
    // early return below drops it with the function.
    auto busy = std::make_unique<BusyCursor>();
    // Every folder is checked before any is stored. The first unusable one brings back the
    // Directories tab and is focused and selected, and nothing is saved.
    for (int i = 1; i <= kFolders; ++i) {
        if (IsUsableFolder(txtDirectory_[i]->text())) continue;
        tabSetup_->setCurrentIndex(0);
        MsgBox(QStringLiteral("Invalid Directory or Drive Not Available"), MsgButtons::OKOnly,
               MsgIcon::Exclamation);
        txtDirectory_[i]->setFocus();
        SelectAllText(txtDirectory_[i]);
        return;
    }
    UserFolders& folders = SessionObjects::Current().folders;
    for (int i = 1; i <= kFolders; ++i) {
        // The session's folders change even if the store write below fails.
        folders.SetPath(kFolderRows[i].folder, SystemPath(txtDirectory_[i]->text()));
    }
    // Every write is tried; one that fails is told once, with its cause (the first failure's).
    // What could not be written is still used until the program ends.
    SettingsStore::Outcome kept = SaveUserFolders(folders);
    CommSettings& comm = SessionObjects::Current().comm;
    // Form_Load always checks one option and the options are exclusive, so CommPort receives the
    // checked number.
    for (int n = 1; n <= kPorts; ++n) {
        if (optComPort_[n]->isChecked()) comm.SetValue(CommSettings::CommPort, Variant(int16_t(n)));
    }
    // 9600 applies when none of the other three is checked, matching Form_Load's default.
    int32_t baud = 9600;
    if (rad2400Baud_->isChecked()) {
        baud = 2400;
    } else if (rad4800Baud_->isChecked()) {
        baud = 4800;
    } else if (rad38400Baud_->isChecked()) {
        baud = 38400;
    }
    comm.SetValue(CommSettings::Baud, Variant(baud));
    // Parity, data bits and stop bits are not on the form; OK always writes 8-N-1.
    comm.SetValue(CommSettings::Parity, Variant(QStringLiteral("NONE")));
    comm.SetValue(CommSettings::DataBits, Variant(int16_t(8)));
    comm.SetValue(CommSettings::StopBits, Variant(int16_t(1)));
    // Tried whatever the folders' write came to; the first failure is the one told.
    if (const SettingsStore::Outcome saved = SaveCommSettings(comm); kept) kept = saved;
    // Every port's device path is saved, whether or not its option is checked.
    for (int n = 1; n <= kPorts; ++n) {
        // An emptied box goes back to the port's usual device.
        const QString device = cboDevice_[n]->currentText().trimmed();
        const SettingsStore::Outcome saved = SerialLink::SetDevicePath(
            n, device.isEmpty() ? SerialLink::DefaultDevicePath(n) : device);
        // kept keeps the first failure: once it is false, later outcomes do not replace it.
        if (kept) kept = saved;
    }
    busy.reset();
    // failure is read only when kept is false, that is, once some write has failed.
    if (!kept) TellSettingsNotKept(SettingsStore::kApplication, kept.failure->Headline());
    accept();
}

// Cancel and Esc both end here and drop the session's privilege mode; OK's accept does not.
void frmVornSettings::reject() {
    SessionObjects::Current().settings.PrivilegeMode = false;
    QDialog::reject();
}

// Entering a tab focuses its first control: folder box 1 on Directories, the COM 1 option on
// Communications.
void frmVornSettings::tabSetup_Click(int index) {
    if (index == 0) {
        txtDirectory_[1]->setFocus();
    } else {
        optComPort_[1]->setFocus();
    }
}

// The picker reads its starting folder from txtTempDir_ and leaves its answer there. The box is
// copied back however exec ended, so a picker that leaves the text alone leaves the folder
// unchanged.
void frmVornSettings::cmdSelectDirectory_Click(int index) {
    txtTempDir_->setText(txtDirectory_[index]->text());
    frmSelDirectory picker(this, txtTempDir_);
    picker.exec();
    txtDirectory_[index]->setText(txtTempDir_->text());
}
