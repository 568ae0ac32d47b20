/*
 * Builds the three-tab File Properties dialog, fills it once from the open document in Form_Load,
 * and on OK writes the descriptive texts back to the document's parameter list. On the General
 * tab, ShowFileProperties receives the labels' design captions and returns the texts to show.
 * Form_Load itself sets only the read-only and hidden boxes. The Summary and Custom boxes map to
 * parameter names through kSummary and the numbered CustomTitle/CustomComment names, and Form_Load
 * and cmdOK_Click use the same mapping, so reading and writing stay in step. cmdOK_Click first
 * checks that every box can be stored, then hands the whole name/value list to SetParameters only
 * when some text differs from what is stored.
 */
#include "shell/frmProperties.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/CParamList.h"
#include "model/Document.h"
#include "model/modFileProperties.h"
#include "model/modValidation.h"
#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "platform/PathText.h"
#include "platform/SystemPath.h"
#include "platform/widgets/FixedDialog.h"
#include "platform/widgets/FocusOutChecks.h"
#include "platform/widgets/SelectAllText.h"
#include "platform/widgets/StorableTextBoxes.h"
#include "shell/ProgramPicture.h"
#include "shell/SessionDocument.h"

namespace {

// One Summary row: the caption shown beside the box, the box's object name, and the parameter name
// its text is read from and written to.
struct SummaryField {
    const char* label;
    const char* box;
    const char* param;
};
// The order here is the order of summary_, so summary_[i] and kSummary[i] always describe the same
// field; both Form_Load and cmdOK_Click index by that rule. The two "Location:" rows share a
// caption but differ in box and parameter.
constexpr SummaryField kSummary[] = {
    {"Part Number:", "txtPartNumber", "PartNumber"},
    {"Revision:", "txtRevision", "Revision"},
    {"Author:", "txtAuthor", "Author"},
    {"Manager:", "txtManager", "Manager"},
    {"Company:", "txtCompany", "Company"},
    {"Location:", "txtCompanyLocation", "CompanyLocation"},
    {"Customer:", "txtCustomer", "Customer"},
    {"Location:", "txtCustomerLocation", "CustomerLocation"},
};

// Parameter names of the custom pairs, numbered from 1: Title(3) is "CustomTitle3" and Comment(3)
// is "CustomComment3".
QString Title(int i) { return QStringLiteral("CustomTitle%1").arg(i); }
QString Comment(int i) { return QStringLiteral("CustomComment%1").arg(i); }

// A caption label owned by `parent`, given an object name so it can be found by name.
QLabel* Label(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A line edit owned by `parent` that selects all of its text when it takes focus.
QLineEdit* Box(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    SelectAllOnFocus(box);
    return box;
}

// Whether the user may not write the file: its owner by the owner's write bit (so that the
// superuser sees what others see), anybody else as the system answers.
bool IsReadOnly(const SystemPath& path) {
    struct stat info {};
    // A path that stat cannot read counts as writable, so the read-only box stays clear.
    if (::stat(path.c_str(), &info) != 0) return false;
    // For the owner only the permission bit decides, so a superuser, whom access() would let
    // write, still sees the file as read-only when its owner bit is off.
    if (info.st_uid == ::geteuid()) return !(info.st_mode & S_IWUSR);
    return ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

// Every widget is created before Form_Load runs, because Form_Load reads the labels' design
// captions and fills the boxes.
frmProperties::frmProperties(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("File Properties"));

    tabSetup_ = new QTabWidget(this);
    tabSetup_->setObjectName(QStringLiteral("tabSetup"));
    auto* general = new QWidget;
    auto* summary = new QWidget;
    auto* custom = new QWidget;
    tabSetup_->addTab(general, QStringLiteral("General "));
    tabSetup_->addTab(summary, QStringLiteral("Summary"));
    tabSetup_->addTab(custom, QStringLiteral("Custom"));

    // Tab 0: the file's facts beside the program's picture.
    auto* picture = new QLabel(general);
    picture->setPixmap(ProgramPicture(48));
    // Name and location start empty and are always set by Form_Load. The other fact labels keep
    // captions such as "Type", which are the texts passed in to ShowFileProperties.
    lblName_ = Label(QString(), "lblName", general);
    lblType_ = Label(QStringLiteral("Type"), "lblType", general);
    lblLocation_ = Label(QString(), "lblLocation", general);
    lblSize_ = Label(QStringLiteral("Size"), "lblSize", general);
    lblCreated_ = Label(QStringLiteral("Created"), "lblCreated", general);
    lblModified_ = Label(QStringLiteral("Modified"), "lblModified", general);
    lblAccessed_ = Label(QStringLiteral("Accessed"), "lblAccessed", general);
    auto attribute = [general](const char* name, const char* caption) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), general);
        box->setObjectName(QString::fromLatin1(name));
        box->setEnabled(false);
        return box;
    };
    chkReadOnly_ = attribute("chkReadOnly", "Read-only");
    chkArchive_ = attribute("chkArchive", "Archive");
    chkHidden_ = attribute("chkHidden", "Hidden");
    chkSystem_ = attribute("chkSystem", "System");
    auto* facts = new QGridLayout(general);
    facts->addWidget(picture, 0, 0);
    facts->addWidget(lblName_, 0, 1, 1, 2);
    // Layout: the picture and name are on row 0 and the six facts on rows 1 to 6, so row ends at
    // 7. The attributes take rows 7 and 8, and row 9 stretches to keep them at the top.
    int row = 1;
    const std::pair<const char*, QLabel*> factRows[] = {
        {"Type:", lblType_},       {"Location:", lblLocation_}, {"Size:", lblSize_},
        {"Created:", lblCreated_}, {"Modified:", lblModified_}, {"Accessed:", lblAccessed_}};
    for (const auto& [caption, label] : factRows) {
        facts->addWidget(new QLabel(QString::fromLatin1(caption), general), row, 0);
        facts->addWidget(label, row, 1, 1, 2);
        ++row;
    }
    facts->addWidget(new QLabel(QStringLiteral("Attributes:"), general), row, 0);
    facts->addWidget(chkReadOnly_, row, 1);
    facts->addWidget(chkArchive_, row, 2);
    facts->addWidget(chkHidden_, row + 1, 1);
    facts->addWidget(chkSystem_, row + 1, 2);
    facts->setRowStretch(row + 2, 1);
    facts->setColumnMinimumWidth(1, 160);

    // Tab 1: the nine Summary texts.
    auto* summaryLayout = new QGridLayout(summary);
    row = 0;
    // The eight boxes go on rows 0 to 7 in kSummary order, which leaves row 8 for the notes.
    for (const SummaryField& field : kSummary) {
        QLineEdit* box = Box(field.box, summary);
        summary_.append(box);
        summaryLayout->addWidget(new QLabel(QString::fromLatin1(field.label), summary), row, 0);
        summaryLayout->addWidget(box, row, 1);
        ++row;
    }
    txtNotes_ = new QPlainTextEdit(summary);
    txtNotes_->setObjectName(QStringLiteral("txtNotes"));
    // Tab leaves the notes box instead of typing a tab character into it.
    txtNotes_->setTabChangesFocus(true);
    // The box is four text lines tall plus 12 pixels for its frame and margins, and fixed so that
    // the grid cannot stretch it.
    txtNotes_->setFixedHeight(txtNotes_->fontMetrics().lineSpacing() * 4 + 12);
    SelectAllOnFocus(txtNotes_);
    summaryLayout->addWidget(new QLabel(QStringLiteral("Notes:"), summary), row, 0, Qt::AlignTop);
    summaryLayout->addWidget(txtNotes_, row, 1);

    // Tab 2: eight title and comment pairs.
    auto* customLayout = new QGridLayout(custom);
    customLayout->addWidget(new QLabel(QStringLiteral("Custom Data Fields:"), custom), 0, 0, 1, 2);
    // The arrays run from 1 to kCustomFields. Element 0 is never set and stays null, so every loop
    // over them starts at 1. The pairs sit on grid rows 1 to 8, below the heading on row 0.
    for (int i = 1; i <= kCustomFields; ++i) {
        // Box gets an empty name, and the line below names it with its number.
        txtCustomTitle_[i] = Box("", custom);
        txtCustomTitle_[i]->setObjectName(QStringLiteral("txtCustomTitle%1").arg(i));
        txtCustomTitle_[i]->setFixedWidth(120);
        txtCustomComment_[i] = Box("", custom);
        txtCustomComment_[i]->setObjectName(QStringLiteral("txtCustomComment%1").arg(i));
        txtCustomComment_[i]->setMinimumWidth(260);
        customLayout->addWidget(txtCustomTitle_[i], i, 0);
        customLayout->addWidget(txtCustomComment_[i], i, 1);
    }

    const OkCancelButtons buttons = LayOutFixedDialog(this, tabSetup_, QStringLiteral("&Ok"));
    cmdOK_ = buttons.cmdOK;
    cmdCancel_ = buttons.cmdCancel;

    Form_Load();

    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Opening the Summary or Custom tab puts the focus in its first box.
    connect(tabSetup_, &QTabWidget::currentChanged, this, [this](int i) { tabSetup_Click(i); });
    new FocusOutChecks(this, true);
}

// Reads the open document's path and parameter list through State(). It runs once, from the
// constructor.
void frmProperties::Form_Load() {
    const SystemPath& path = State().DocumentPath();
    lblName_->setText(ShownName(path.BaseName()));
    lblLocation_->setText(path.Parent().Shown());
    // A file that is gone keeps the design captions and clear attribute boxes.
    if (IsFileAt(path)) {
        chkReadOnly_->setChecked(IsReadOnly(path));
        // A name beginning with a dot is the hidden mark that is checked here.
        chkHidden_->setChecked(path.FileName().startsWith(QLatin1Char('.')));
    }
    // The captions go in and are read back after the call, so whatever ShowFileProperties leaves
    // in `labels` is what the tab shows.
    FilePropertyLabels labels;
    labels.lblType = lblType_->text();
    labels.lblSize = lblSize_->text();
    labels.lblCreated = lblCreated_->text();
    labels.lblModified = lblModified_->text();
    labels.lblAccessed = lblAccessed_->text();
    ShowFileProperties(path, labels);
    lblType_->setText(labels.lblType);
    lblSize_->setText(labels.lblSize);
    lblCreated_->setText(labels.lblCreated);
    lblModified_->setText(labels.lblModified);
    lblAccessed_->setText(labels.lblAccessed);

    CParamList& params = State().ParamList();
    for (int i = 0; i < summary_.size(); ++i) {
        // Box i shows the parameter named kSummary[i].param, passed through NullToString.
        summary_[i]->setText(NullToString(params.Val(QString::fromLatin1(kSummary[i].param))));
    }
    // The notes keep CR LF line ends in the document.
    QString notes = NullToString(params.Val(QStringLiteral("Notes")));
    // For example, a stored "a\r\nb" is shown as the two lines "a" and "b".
    txtNotes_->setPlainText(notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    for (int i = 1; i <= kCustomFields; ++i) {
        txtCustomTitle_[i]->setText(NullToString(params.Val(Title(i))));
        txtCustomComment_[i]->setText(NullToString(params.Val(Comment(i))));
    }
}

// Order matters: the check runs before the dialog hides, and the comparison reads the parameters
// before SetParameters changes them.
void frmProperties::cmdOK_Click() {
    QList<QWidget*> boxes(summary_.begin(), summary_.end());
    boxes << txtNotes_;
    for (int i = 1; i <= kCustomFields; ++i) boxes << txtCustomTitle_[i] << txtCustomComment_[i];
    // If any box holds text that cannot be stored, the dialog stays open and nothing is written.
    if (StorableTextBoxes::Refused(boxes)) return;
    hide();
    // Collects 25 name/value pairs: the eight Summary texts, then title and comment alternately
    // for custom fields 1 to 8, then Notes.
    QList<std::pair<QString, Variant>> values;
    for (int i = 0; i < summary_.size(); ++i) {
        values.append({QString::fromLatin1(kSummary[i].param), Variant(summary_[i]->text())});
    }
    for (int i = 1; i <= kCustomFields; ++i) {
        values.append({Title(i), Variant(txtCustomTitle_[i]->text())});
        values.append({Comment(i), Variant(txtCustomComment_[i]->text())});
    }
    values.append({QStringLiteral("Notes"),
                   Variant(txtNotes_->toPlainText().replace(u'\n', QStringLiteral("\r\n")))});
    accept();
    // An OK that changes no text leaves the document as it was.
    CParamList& params = State().ParamList();
    // Both sides go through NullToString, so an unset parameter and an empty box count as equal.
    // An unset Author with its box left empty is therefore no change.
    const bool changed = std::any_of(values.cbegin(), values.cend(), [&params](const auto& value) {
        return NullToString(params.Val(value.first)) != NullToString(value.second);
    });
    // All 25 values are passed together, even when only one of them differs.
    if (changed) State().SetParameters(values);
}

// Index 1 is Summary and index 2 is Custom. The General tab has no box to focus.
void frmProperties::tabSetup_Click(int index) {
    if (index == 1) {
        summary_.first()->setFocus();
    } else if (index == 2) {
        txtCustomTitle_[1]->setFocus();
    }
}
