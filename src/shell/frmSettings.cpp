/*
 * Builds the File Settings dialog's two tabs from a table of restricted options, fills them from
 * the document's parameter list, and on OK turns every setting into a list of parameter writes.
 * The constructor lays out the widgets, calls Form_Load, and only then connects the handlers and
 * adds the focus-out checks, so loading the values fires no click handler. cmdOK_Click compares
 * each write with the stored value through Differs and calls SetParameters only when something
 * changed; flipping the manual netlist flag also creates or deletes that netlist. After a
 * privilege login the hotkey unlocks every restricted option, and the allow flags are written only
 * while PrivilegeMode is set, which both OK and Cancel clear.
 */
#include "shell/frmSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "editors/common/TableWindowRegistry.h"
#include "model/CCodeTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSwitchesTable.h"
#include "model/Document.h"
#include "model/SessionSettings.h"
#include "model/modNetlists.h"
#include "model/modValidation.h"
#include "platform/NumberFormat.h"
#include "platform/Prompter.h"
#include "platform/widgets/FixedDialog.h"
#include "platform/widgets/FocusOutChecks.h"
#include "platform/widgets/SelectAllText.h"
#include "shell/NetlistTabs.h"
#include "shell/SessionDocument.h"
#include "shell/SessionObjects.h"
#include "shell/frmMDImain.h"
#include "shell/frmPrivilege.h"

namespace {

// The restricted options in the order their allow flags are written.
struct Restricted {
    // option and allowBox are the object names of the two check boxes; param is the parameter the
    // option reads and writes, and AllowParam appends "Allowed" to it for the flag that enables
    // the option.
    const char* option;
    const char* caption;
    const char* param;
    const char* allowBox;
};
// The array is sized by kRestricted and indexed by the enum below, so a row added, removed or
// moved must change that constant and the enum together.
constexpr Restricted kRestrictedOptions[frmSettings::kRestricted] = {
    {"chkCase", "Use UPPER CASE Only", "UpperCase", "chkAllowCase"},
    {"chkSequential", "Compile Using Sequential Build", "SeqBuild", "chkAllowSequential"},
    {"chkCompiler", "Show Compiler Warnings", "CompWarnings", "chkAllowCompiler"},
    {"chkManualNet", "Allow Manual Netlist Tab", "ManualNet", "chkAllowManualNet"},
    {"chkLamp", "Allow Lamp Pin Definition", "LampPin", "chkAllowLamp"},
    {"chkGrid", "Allow Grid Location Definition", "GridLocation", "chkAllowGrid"},
    {"chkSwitches", "Allow Switch Programming", "Switches", "chkAllowSwitches"},
};
// These are the indexes into kRestrictedOptions, options_ and allowBoxes_, in row order; for
// example, kSwitches is 6, the "Switches" row.
enum { kCase, kSequential, kCompiler, kManualNet, kLamp, kGrid, kSwitches };

QString Name(const char* text) { return QString::fromLatin1(text); }
// For example, kGrid gives "GridLocationAllowed".
QString AllowParam(int index) { return Name(kRestrictedOptions[index].param) + "Allowed"; }

CParamList& Params() { return State().ParamList(); }
bool IsOn(const QString& param) { return Params().ValIsTrue(param); }
// A null parameter passes through NullToString, so callers always get a QString to compare or
// show.
QString Text(const QString& param) { return NullToString(Params().Val(param)); }

// How a written value is compared with the stored one: an OK that changes no meaning writes
// nothing, so a document keeps its stored forms (a "True", a "5") and its modified mark.
enum class Meaning { YesNo, Number, TestPoint };

// Returns true when writing value would change what the stored parameter means. For example, a
// stored "True" and a new flag of 1 both read as on under YesNo, so the write counts as no change.
bool Differs(const QString& param, const Variant& value, Meaning meaning) {
    switch (meaning) {
        case Meaning::YesNo:
            return IsOn(param) != value.ToBoolean();
        // For example, a stored "5" and a written 5.0 are equal. A typed "0.1" also equals a
        // stored 0.1, because both round to the same float.
        case Meaning::Number: {
            // Compared as the single-precision numbers the settings are used as.
            const std::optional<double> stored = Params().ValNumber(param);
            VariantError error = VariantError::None;
            const double number = value.ToDouble(&error);
            // When either side is not a number, the texts are compared instead, so a stored "abc"
            // against a written "abc" is no change.
            if (!stored || error != VariantError::None) return Text(param) != NullToString(value);
            return float(*stored) != float(number);
        }
        // The test point case breaks out to the comparison after the switch.
        case Meaning::TestPoint:
            break;
    }
    // The box shows the stored test point in its canonical form.
    return CFixtureTable::GetTestPoint(Text(param)) != NullToString(value);
}

// A number typed in a box, or nullopt when the text is none.
std::optional<double> Number(const QLineEdit* box) {
    // An empty or non-numeric text gives nullopt, so ParseNumber only ever sees numeric text.
    if (!Variant::IsNumericText(box->text())) return std::nullopt;
    return Variant::ParseNumber(box->text());
}

// The check of a box whose value must lie in [low, high].
FocusOutChecks::Check RangeCheck(QLineEdit* box, double low, double high, const char* range) {
    // The lambda captures the box and the bounds by value and rereads the text each time it runs.
    // It returns an empty string on a pass and the message otherwise. Both bounds are inclusive,
    // so 2 and 12 both pass the voltage check.
    return [box, low, high, range] {
        const std::optional<double> value = Number(box);
        if (!value) return QStringLiteral("Enter Real Number");
        if (*value < low || *value > high) return QString::fromLatin1(range);
        return QString();
    };
}

// Creates a named line edit that selects all its text when it gets focus; the parent widget owns
// it.
QLineEdit* Box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(Name(name));
    SelectAllOnFocus(box);
    return box;
}

}  // namespace

frmSettings::frmSettings(frmMDImain& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("File Settings"));

    tabSetup_ = new QTabWidget(this);
    tabSetup_->setObjectName(QStringLiteral("tabSetup"));
    auto* programming = new QWidget;
    auto* compiler = new QWidget;
    tabSetup_->addTab(programming, QStringLiteral("Programming"));
    tabSetup_->addTab(compiler, QStringLiteral("Compiler"));

    // Every option and allow box is first created on its tab page; the five Programming ones are
    // reparented into the Restrictions group further down.
    for (int i = 0; i < kRestricted; ++i) {
        QWidget* page = (i == kSequential || i == kCompiler) ? compiler : programming;
        options_[i] = new QCheckBox(Name(kRestrictedOptions[i].caption), page);
        options_[i]->setObjectName(Name(kRestrictedOptions[i].option));
        allowBoxes_[i] = new QCheckBox(page);
        allowBoxes_[i]->setObjectName(Name(kRestrictedOptions[i].allowBox));
        // Keeping the size when hidden reserves the allow-box column, so showing the boxes after
        // the hotkey does not shift the options sideways.
        QSizePolicy keep = allowBoxes_[i]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        allowBoxes_[i]->setSizePolicy(keep);
        allowBoxes_[i]->hide();
    }
    // These aliases point into options_ and are used by the handlers and the focus code.
    chkManualNet_ = options_[kManualNet];
    chkSwitches_ = options_[kSwitches];
    chkSequential_ = options_[kSequential];
    chkCompiler_ = options_[kCompiler];

    // Tab 0 "Programming".
    auto* method = new QGroupBox(QStringLiteral("Netlist Method"), programming);
    optWires_ = new QRadioButton(QStringLiteral("Wires Method"), method);
    optWires_->setObjectName(QStringLiteral("optWires"));
    // Wires is the default; Form_Load switches to Group only when the Group parameter is on.
    optWires_->setChecked(true);
    optGroup_ = new QRadioButton(QStringLiteral("Group Method"), method);
    optGroup_->setObjectName(QStringLiteral("optGroup"));
    auto* methodLayout = new QVBoxLayout(method);
    methodLayout->addWidget(optWires_);
    methodLayout->addWidget(optGroup_);

    auto* autoGen = new QGroupBox(QStringLiteral("Auto Generate Fixture"), programming);
    txtStartLocationTestPoint_ = Box(autoGen, "txtStartLocationTestPoint");
    auto* autoGenLayout = new QHBoxLayout(autoGen);
    autoGenLayout->addWidget(new QLabel(QStringLiteral("First Test Point:"), autoGen));
    autoGenLayout->addWidget(txtStartLocationTestPoint_);

    auto* restrictions = new QGroupBox(QStringLiteral("Restrictions"), programming);
    auto* restrictionsLayout = new QGridLayout(restrictions);
    int row = 0;
    // The grid rows follow this list, not the table order: Grid is on row 0 and Switches on row 4,
    // so after the loop row is 5 and the switch types go in row 5, column 2.
    for (int i : {kGrid, kLamp, kManualNet, kCase, kSwitches}) {
        options_[i]->setParent(restrictions);
        allowBoxes_[i]->setParent(restrictions);
        restrictionsLayout->addWidget(allowBoxes_[i], row, 0);
        restrictionsLayout->addWidget(options_[i], row, 1, 1, 2);
        ++row;
    }
    // The switch types sit in their own container, so they exclude only one another.
    auto* switchTypes = new QWidget(restrictions);
    auto* switchTypesLayout = new QVBoxLayout(switchTypes);
    switchTypesLayout->setContentsMargins(0, 0, 0, 0);
    const char* typeCaptions[] = {"One Common for all Switches", "One Common per Connector",
                                  "One Common per Switch"};
    // optSwitchType_ is indexed 1 to 3 to match the stored SwitchType values, and index 0 stays
    // null. The buttons start disabled until chkSwitches_Click enables them.
    for (int type = 1; type <= 3; ++type) {
        optSwitchType_[type] = new QRadioButton(Name(typeCaptions[type - 1]), switchTypes);
        optSwitchType_[type]->setObjectName(QStringLiteral("optSwitchType%1").arg(type));
        optSwitchType_[type]->setEnabled(false);
        switchTypesLayout->addWidget(optSwitchType_[type]);
    }
    restrictionsLayout->addWidget(switchTypes, row, 2);
    restrictionsLayout->setColumnMinimumWidth(1, 16);

    auto* programmingLayout = new QGridLayout(programming);
    programmingLayout->addWidget(method, 0, 0);
    programmingLayout->addWidget(autoGen, 1, 0);
    // The Restrictions group spans rows 0 to 2 of column 1. The stretch on row 2 keeps the two
    // left-hand groups at the top.
    programmingLayout->addWidget(restrictions, 0, 1, 3, 1);
    programmingLayout->setRowStretch(2, 1);

    // Tab goes as the page reads: the left column, then the restrictions from the top, each
    // allow box before its option.
    QList<QWidget*> order = {optWires_, optGroup_, txtStartLocationTestPoint_};
    for (int i : {kGrid, kLamp, kManualNet, kCase, kSwitches}) {
        order << allowBoxes_[i] << options_[i];
    }
    for (int type = 1; type <= 3; ++type) order << optSwitchType_[type];
    for (int i : {kSequential, kCompiler}) order << allowBoxes_[i] << options_[i];
    // Each adjacent pair is chained, so the list order becomes the Tab order, ending with the
    // Compiler tab's allow boxes and options.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // Tab 1 "Compiler".
    auto* compilerOptions = new QGridLayout;
    // The Sequential and Compiler allow boxes and options were created on the compiler page and
    // are placed here in a two-row grid, each allow box before its option.
    compilerOptions->addWidget(allowBoxes_[kSequential], 0, 0);
    compilerOptions->addWidget(chkSequential_, 0, 1);
    compilerOptions->addWidget(allowBoxes_[kCompiler], 1, 0);
    compilerOptions->addWidget(chkCompiler_, 1, 1);
    compilerOptions->setColumnStretch(1, 1);

    auto* dwell = new QGroupBox(QStringLiteral("Short Scan Dwell Time"), compiler);
    txtDwellTime_ = Box(dwell, "txtDwellTime");
    txtDwellTime_->setFixedWidth(90);
    auto* dwellLayout = new QHBoxLayout(dwell);
    dwellLayout->addWidget(txtDwellTime_);
    dwellLayout->addWidget(new QLabel(QStringLiteral("ms"), dwell));
    dwellLayout->addStretch();

    auto* scan = new QGroupBox(QStringLiteral("Continuity / Short Scan Settings"), compiler);
    auto* scanLayout = new QGridLayout(scan);
    scanLayout->setColumnStretch(3, 1);
    struct Row {
        const char* label;
        const char* box;
        const char* unit;
        QLineEdit** field;
    };
    // field points at the member that receives the new box, so the loop fills txtTestVoltage_ and
    // the others. The resistance box is laid out the same way, but ShowResistance normally
    // computes its text.
    const Row rows[] = {{"Test Voltage:", "txtTestVoltage", "V", &txtTestVoltage_},
                        {"Test Current:", "txtTestCurrent", "mA", &txtTestCurrent_},
                        {"Threshold:", "txtThreshold", "V", &txtThreshold_},
                        {"Resistance:", "txtTestResistance", "Ohms", &txtTestResistance_}};
    row = 0;
    for (const Row& r : rows) {
        *r.field = Box(scan, r.box);
        (*r.field)->setFixedWidth(90);
        scanLayout->addWidget(new QLabel(Name(r.label), scan), row, 0);
        scanLayout->addWidget(*r.field, row, 1);
        scanLayout->addWidget(new QLabel(Name(r.unit), scan), row, 2);
        ++row;
    }

    auto* compilerLayout = new QVBoxLayout(compiler);
    compilerLayout->addLayout(compilerOptions);
    compilerLayout->addWidget(dwell);
    compilerLayout->addWidget(scan);
    compilerLayout->addStretch();

    // The "&H" caption gives the button an Alt+H mnemonic, and setting its width to its height
    // makes it square.
    cmdHotkey_ = new QPushButton(QStringLiteral("&H"), this);
    cmdHotkey_->setObjectName(QStringLiteral("cmdHotkey"));
    cmdHotkey_->setFixedWidth(cmdHotkey_->sizeHint().height());
    const OkCancelButtons buttons =
        LayOutFixedDialog(this, tabSetup_, QStringLiteral("&OK"), cmdHotkey_);
    cmdOK_ = buttons.cmdOK;
    cmdCancel_ = buttons.cmdCancel;

    // Loading runs before the connections below, so the setChecked calls here trigger none of the
    // handlers; Form_Load calls chkSwitches_Click itself.
    Form_Load();

    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSettings::reject);
    connect(cmdHotkey_, &QPushButton::clicked, this, [this] { cmdHotkey_Click(); });
    connect(chkSwitches_, &QCheckBox::toggled, this, [this] { chkSwitches_Click(); });
    connect(chkManualNet_, &QCheckBox::toggled, this,
            [this](bool checked) { chkManualNet_Click(checked); });
    for (int type = 1; type <= 3; ++type) {
        // Only the button that turns on reports. A change of switch type therefore calls
        // optSwitchType_Click once, not a second time for the button that turned off.
        connect(optSwitchType_[type], &QRadioButton::toggled, this, [this, type](bool on) {
            if (on) optSwitchType_Click(type);
        });
    }
    connect(tabSetup_, &QTabWidget::currentChanged, this, [this](int i) { tabSetup_Click(i); });
    AddChecks();
}

void frmSettings::AddChecks() {
    checks_ = new FocusOutChecks(this, true);
    checks_->Add(
        txtStartLocationTestPoint_,
        [this] {
            // The check first rewrites the box into the canonical form from GetTestPoint and then
            // validates that form.
            txtStartLocationTestPoint_->setText(
                CFixtureTable::GetTestPoint(txtStartLocationTestPoint_->text()));
            if (CFixtureTable::CheckTestPoint(Variant(txtStartLocationTestPoint_->text()))) {
                return QString();
            }
            return QStringLiteral("Invalid Test Pin Format or Number");
        },
        {}, MsgIcon::None);
    checks_->Add(
        txtDwellTime_,
        [this] {
            const std::optional<double> value = Number(txtDwellTime_);
            if (!value) return QStringLiteral("Enter Positive Real Number");
            // The value is narrowed to float before the range test, as the dwell time is stored as
            // a single. For example, a typed 0.1 becomes 0.100000001490116 and passes the 0.1
            // bound.
            const double single = double(float(*value));
            if (single < 0.1 || single > 5) return QStringLiteral("Enter Value Between 0.1 - 5.0");
            return QString();
        },
        [this] {
            // After a pass, the text is reformatted with the "#0.0" pattern.
            txtDwellTime_->setText(FormatNumberText(txtDwellTime_->text(), QStringLiteral("#0.0")));
        });
    struct Checked {
        QLineEdit* box;
        double low;
        double high;
        const char* range;
    };
    const Checked boxes[] = {
        {txtTestVoltage_, 2, 12, "Voltage Value Must Be Between 2 and 12"},
        {txtTestCurrent_, 0.04, 6, "Current Value Must Be Between 0.04 and 6"},
        {txtThreshold_, 0, 10, "Voltage Value Must Be Between 0 and 10"},
    };
    // Once voltage, current or threshold passes, the resistance is recomputed and the box is
    // reformatted with "##0.00". box is captured by value because c goes out of scope after the
    // loop.
    for (const Checked& c : boxes) {
        QLineEdit* box = c.box;
        checks_->Add(box, RangeCheck(box, c.low, c.high, c.range), [this, box] {
            ShowResistance();
            box->setText(FormatNumberText(box->text(), QStringLiteral("##0.00")));
        });
    }
    // The resistance box gets only a range check: no reformatting and no recompute.
    checks_->Add(txtTestResistance_, RangeCheck(txtTestResistance_, 1000, 5000,
                                                "Resistance Value Must Be Between 1000 and 5000"));
}

void frmSettings::Form_Load() {
    // Each of these six options is enabled by its "...Allowed" parameter and checked from its own
    // parameter. Switches is handled separately because it must be enabled before
    // chkSwitches_Click, which reads isEnabled.
    for (int i : {kCase, kSequential, kCompiler, kManualNet, kLamp, kGrid}) {
        options_[i]->setEnabled(IsOn(AllowParam(i)));
        options_[i]->setChecked(IsOn(Name(kRestrictedOptions[i].param)));
    }
    if (IsOn(QStringLiteral("Group"))) optGroup_->setChecked(true);
    chkSwitches_->setEnabled(IsOn(AllowParam(kSwitches)));
    chkSwitches_->setChecked(IsOn(QStringLiteral("Switches")));
    chkSwitches_Click();
    // A stored type from 1 to 3 selects that button; any other value clears all three.
    SelectSwitchType(Params().Val(QStringLiteral("SwitchType")).ToInteger());
    txtDwellTime_->setText(Text(QStringLiteral("DwellTime")));
    txtStartLocationTestPoint_->setText(
        CFixtureTable::GetTestPoint(Text(QStringLiteral("AutoStartTestPoint"))));
    // These three boxes are shown with the "##0.00" pattern, while the dwell time is shown as its
    // stored text.
    for (auto [box, param] :
         {std::pair{txtTestVoltage_, "TestVoltage"}, std::pair{txtTestCurrent_, "TestCurrent"},
          std::pair{txtThreshold_, "Threshold"}}) {
        box->setText(FormatNumberText(Text(Name(param)), QStringLiteral("##0.00")));
    }
    // The resistance is shown from the values just loaded.
    ShowResistance();
}

void frmSettings::ShowResistance() {
    const std::optional<double> volts = Number(txtTestVoltage_);
    const std::optional<double> current = Number(txtTestCurrent_);
    const std::optional<double> threshold = Number(txtThreshold_);
    // A stored current of 0 (the box never accepts one) leaves nothing to show.
    if (!volts || !current || !threshold || *current == 0) {
        txtTestResistance_->clear();
        return;
    }
    // Subtracts the threshold from the voltage, divides by the current converted from mA to A, and
    // takes off 300. For example, 5 V, a 1 V threshold and 2 mA give 4 / 0.002 - 300 = 1700 ohms.
    const double ohms = (*volts - *threshold) / (*current * 0.001) - 300;
    txtTestResistance_->setText(FormatNumber(ohms, QStringLiteral("##0")));
}

bool frmSettings::SwitchesExist() const {
    const std::shared_ptr<CNetList>& netlist = State().CurrentNetlist();
    // With no current netlist, or no switches table, there are no switches; otherwise at least one
    // grid row must exist.
    return netlist && netlist->SwitchesTable && netlist->SwitchesTable->gridarray.RowCount() >= 1;
}

void frmSettings::chkSwitches_Click() {
    // Unchecking is refused while switches exist, also when Form_Load or the hotkey makes the
    // call. The box is rechecked with its signals blocked, so this handler is not re-entered
    // through toggled.
    if (SwitchesExist() && !chkSwitches_->isChecked()) {
        MsgBox(QStringLiteral("Can't Remove Switches setting while switches exist"),
               MsgButtons::OKOnly, MsgIcon::Critical);
        const QSignalBlocker block(chkSwitches_);
        chkSwitches_->setChecked(true);
    }
    // The switch types are enabled only when Switches is both enabled and checked; a ticked box
    // that is not allowed leaves them greyed.
    const bool on = chkSwitches_->isEnabled() && chkSwitches_->isChecked();
    for (int type = 1; type <= 3; ++type) optSwitchType_[type]->setEnabled(on);
}

void frmSettings::SelectSwitchType(int type) {
    if (type >= 1 && type <= 3) {
        optSwitchType_[type]->setChecked(true);
        return;
    }
    // A stored type outside 1 to 3 selects no option.
    for (int t = 1; t <= 3; ++t) {
        // An auto-exclusive radio button cannot be unchecked while it is the checked one, so
        // exclusivity is dropped around the uncheck.
        optSwitchType_[t]->setAutoExclusive(false);
        optSwitchType_[t]->setChecked(false);
        optSwitchType_[t]->setAutoExclusive(true);
    }
}

int frmSettings::SelectedSwitchType() const {
    for (int type = 1; type <= 3; ++type) {
        if (optSwitchType_[type]->isChecked()) return type;
    }
    // 0 means no button is selected, and cmdOK_Click then writes no SwitchType.
    return 0;
}

void frmSettings::optSwitchType_Click(int index) {
    // The new type is compared with the stored value, not with the previous selection. When the
    // change is refused, SelectSwitchType(stored) turns the stored button on, which calls back in
    // with index equal to stored and returns quietly.
    const int stored = Params().Val(QStringLiteral("SwitchType")).ToInteger();
    if (!SwitchesExist() || index == stored) return;
    MsgBox(QStringLiteral("Can't change switch type setting while switches exist"),
           MsgButtons::OKOnly, MsgIcon::Critical);
    SelectSwitchType(stored);
}

void frmSettings::chkManualNet_Click(bool checked) {
    // The prompt appears only when unchecking a flag that is stored as on. OK leaves the box
    // unchecked, and the table is deleted later by cmdOK_Click; Cancel rechecks the box without
    // re-entering this handler.
    if (checked || !IsOn(QStringLiteral("ManualNet"))) return;
    if (MsgBox(QStringLiteral("This action will delete the MANUAL NETLISTS table. Are you sure?"),
               MsgButtons::OKCancel) == MsgResult::OK) {
        return;
    }
    const QSignalBlocker block(chkManualNet_);
    chkManualNet_->setChecked(true);
}

void frmSettings::cmdHotkey_Click() {
    // When the login fails, nothing is unlocked.
    if (!frmPrivilege::Login(this)) return;
    for (int i = 0; i < kRestricted; ++i) {
        // All seven options are enabled and their allow boxes shown. chkSwitches_Click then
        // recomputes the switch types now that Switches is enabled, repeating the refusal while
        // switches exist.
        options_[i]->setEnabled(true);
        allowBoxes_[i]->show();
    }
    chkSwitches_Click();
    for (int i = 0; i < kRestricted; ++i) {
        // The allow boxes show the stored flags, and only a privilege-mode OK writes them back.
        allowBoxes_[i]->setChecked(IsOn(AllowParam(i)));
    }
}

void frmSettings::tabSetup_Click(int index) {
    // Focus goes to the first useful control of the page just shown: Group on Programming, and on
    // Compiler the first enabled option, or else the dwell box.
    if (index == 0) {
        optGroup_->setFocus();
    } else if (chkSequential_->isEnabled()) {
        chkSequential_->setFocus();
    } else if (chkCompiler_->isEnabled()) {
        chkCompiler_->setFocus();
    } else {
        txtDwellTime_->setFocus();
    }
}

void frmSettings::cmdOK_Click() {
    // A first test point that never passed its box's check (a stored value that is no test
    // point shows empty) is refused here as well: nothing is written with it.
    if (!CFixtureTable::CheckTestPoint(Variant(txtStartLocationTestPoint_->text()))) {
        // Switching to the Programming tab brings the failing box into view. When LeaveBox returns
        // false, the dialog stays open and nothing is written.
        tabSetup_->setCurrentIndex(0);
        if (!checks_->LeaveBox(txtStartLocationTestPoint_)) return;
    }
    hide();
    Document& document = State();
    bool changed = false;
    // A flip of the manual netlist flag counts as a change whatever Differs later reports, and it
    // is handled before any parameter is written.
    if (chkManualNet_->isChecked() && !IsOn(QStringLiteral("ManualNet"))) {
        changed = true;
        // A manual netlist already there (a PID file can leave one behind a cleared flag) is
        // taken as it is, never doubled.
        std::shared_ptr<CNetList> manual = GetNetlist(document, kManualNetlistName);
        QString name = kManualNetlistName;
        if (!manual && AddNetlist(document, name)) manual = document.CurrentNetlist();
        if (manual) {
            manual->netlistType = NetlistType::Manual;
            manual->FixtureTable->gridMain = true;
            // The table windows are shown only when the manual netlist is the current one. The
            // code window is shown last so that it takes the focus.
            if (manual == document.CurrentNetlist()) {
                if (ITableForm* fixture = TableFormOf(manual->FixtureTable)) fixture->Show();
                if (ITableForm* code = TableFormOf(manual->CodeTable)) {
                    code->Show();
                    code->SetFocus();
                }
            }
        }
    } else if (!chkManualNet_->isChecked() && IsOn(QStringLiteral("ManualNet"))) {
        changed = true;
        // The netlist is deleted through the main window's tabs, and only when it exists.
        if (GetNetlist(document, kManualNetlistName))
            main_.Tabs().DeleteNetlist(kManualNetlistName);
    }
    struct Write {
        QString param;
        Variant value;
        Meaning meaning;
    };
    std::vector<Write> writes;
    // The options are written as 16-bit 1 or 0, while Group is written as a bool; YesNo compares
    // both by meaning.
    auto flag = [](const QCheckBox* box) { return Variant(int16_t(box->isChecked() ? 1 : 0)); };
    // Allow flags are written only in privilege mode, so an ordinary OK never touches them.
    if (SessionObjects::Current().settings.PrivilegeMode) {
        for (int i = 0; i < kRestricted; ++i) {
            writes.push_back({AllowParam(i), flag(allowBoxes_[i]), Meaning::YesNo});
        }
    }
    for (int i : {kCase, kSequential, kCompiler, kManualNet, kLamp, kGrid}) {
        writes.push_back({Name(kRestrictedOptions[i].param), flag(options_[i]), Meaning::YesNo});
    }
    writes.push_back({QStringLiteral("Group"), Variant(optGroup_->isChecked()), Meaning::YesNo});
    writes.push_back({QStringLiteral("Switches"), flag(chkSwitches_), Meaning::YesNo});
    // With no type selected, SwitchType is left out of the writes and keeps its stored value.
    if (const int type = SelectedSwitchType()) {
        writes.push_back({QStringLiteral("SwitchType"), Variant(int16_t(type)), Meaning::Number});
    }
    // The dwell time is written as a single, and Differs compares it as a float, so an unchanged
    // "0.5" counts as no change.
    writes.push_back({QStringLiteral("DwellTime"),
                      Variant(Variant(txtDwellTime_->text()).ToSingle()), Meaning::Number});
    writes.push_back({QStringLiteral("AutoStartTestPoint"),
                      Variant(txtStartLocationTestPoint_->text()), Meaning::TestPoint});
    writes.push_back(
        {QStringLiteral("TestVoltage"), Variant(txtTestVoltage_->text()), Meaning::Number});
    writes.push_back(
        {QStringLiteral("TestCurrent"), Variant(txtTestCurrent_->text()), Meaning::Number});
    writes.push_back(
        {QStringLiteral("Threshold"), Variant(txtThreshold_->text()), Meaning::Number});
    // CompLogMask is always written as 0. Under the Number rules in Differs, it counts as a change
    // whenever the stored value differs from that.
    writes.push_back({QStringLiteral("CompLogMask"), Variant(int32_t(0)), Meaning::Number});
    // Short-circuiting stops calling Differs once any change has been found.
    for (const Write& w : writes) changed = changed || Differs(w.param, w.value, w.meaning);
    // Clearing the flag before accept limits an unlock to this one showing of the dialog.
    SessionObjects::Current().settings.PrivilegeMode = false;
    accept();
    // An OK that changes no setting leaves the document as it was; otherwise every value is
    // written in its own type.
    if (!changed) return;
    QList<std::pair<QString, Variant>> values;
    for (const Write& w : writes) values.append({w.param, w.value});
    // Every write goes to SetParameters in one call, unchanged ones included.
    document.SetParameters(values);
    if (document.CurrentNetlist() && document.CurrentNetlist()->ConnectorTable) {
        if (ITableForm* connectors = TableFormOf(document.CurrentNetlist()->ConnectorTable)) {
            // After the write, the connectors window recomputes its visible columns.
            connectors->SetVisibleColumns();
        }
    }
}

void frmSettings::reject() {
    // QDialog routes Esc here as well, so the unlock ends on every way out that does not go
    // through OK.
    SessionObjects::Current().settings.PrivilegeMode = false;
    QDialog::reject();
}
