#include "compile/windows/frmCompiler.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTimer>

#include "compile/CompileRun.h"
#include "compile/CompileSource.h"
#include "compile/windows/IWizard.h"
#include "model/Document.h"
#include "platform/BusyCursor.h"
#include "platform/NativeName.h"
#include "platform/SettingsStore.h"
#include "platform/SystemPath.h"
#include "platform/widgets/PaintPending.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowPlacement.h"

namespace {

const QString kCaption = QStringLiteral("Compiler Results...");

}  // namespace

frmCompiler::frmCompiler(CompileSource source, CompilerLibraries& libraries,
                         const CompileContext& context, QWidget* parent)
    : QDialog(parent), kind_(source.Kind()) {
    setObjectName(QStringLiteral("frmCompiler"));
    setWindowTitle(kCaption);
    // Sizable, and maximized for a long result: the status box follows the window's size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMaximizeButtonHint);
    setModal(true);

    txtCompilerStatus = new QPlainTextEdit(this);
    txtCompilerStatus->setObjectName(QStringLiteral("txtCompilerStatus"));
    txtCompilerStatus->setReadOnly(true);
    txtCompilerStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtCompilerStatus->setUndoRedoEnabled(false);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmCompiler::cmdOK_Click);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmCompiler::Timer1_Timer);

    // The run, and with it the control (WVComp), among the window's children.
    run_ = std::make_unique<CompileRun>(std::move(source), libraries, context, this);
    connect(run_.get(), &CompileRun::StatusAppended, this, [this](const QString& text) {
        if (txtCompilerStatus->document()->characterCount() < kStatusLimit) {
            AppendStatus(text);
        } else {
            ++leftOut_;
        }
        // The run goes on outside the event loop: its progress paints now.
        PaintPending();
    });
    connect(run_.get(), &CompileRun::TotalsAppended, this, [this](const QString& text) {
        // The totals count what the window left out too: say where it is.
        if (leftOut_ > 0) AppendStatus(LeftOutNote());
        AppendStatus(text);
    });
    connect(run_.get(), &CompileRun::StatusReplaced, this, &frmCompiler::ShowStatus);

    InitCompilerForm();
    if (!run_->Load(decisions_)) {
        runEnded_ = true;  // nothing to run: OK closes the window
        return;
    }
    Timer1->setInterval(100);
    Timer1->start();
}

frmCompiler::~frmCompiler() = default;

const CompileSource& frmCompiler::Source() const { return run_->Source(); }

bool frmCompiler::ProgramWritten() const { return run_ && run_->ProgramWritten(); }

QString frmCompiler::StatusText() const { return txtCompilerStatus->toPlainText(); }

void frmCompiler::InitCompilerForm() {
    TableIndex = -1;
    // Never so small that OK or the status box's lines would fall off.
    setMinimumSize(TwipsToPixelsX(kMinWidth, this), TwipsToPixelsY(kMinHeight, this));
    const QString state = SettingsStore::GetSetting(
        SettingsStore::kApplication, kCaption, WindowPlacementKeys::kState, QStringLiteral("0"));
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    const double mainLeft = main ? PixelsToTwipsX(main->frameGeometry().left(), this) : 0;
    const double mainTop = main ? PixelsToTwipsY(main->frameGeometry().top(), this) : 0;
    const double mainWidth = main ? PixelsToTwipsX(main->frameGeometry().width(), this) : 0;
    const double mainHeight = main ? PixelsToTwipsY(main->frameGeometry().height(), this) : 0;
    const double height = kDesignHeight;
    double left, top, width;
    if (IWizard* wizard = IWizard::Running()) {
        left = wizard->LeftTwips() + wizard->WidthTwips() + 100;
        top = mainTop + (mainHeight - height) / 5;
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const double screenWidth = screen ? PixelsToTwipsX(screen->geometry().width(), this) : 0;
        width = screenWidth - left;
    } else {
        width = kWidth;
        left = mainLeft + mainWidth / 2 - width / 2;
        top = mainTop + mainHeight / 2 - height / 2;
    }
    resize(TwipsToPixelsX(width, this), TwipsToPixelsY(height, this));
    move(TwipsToPixelsX(left, this), TwipsToPixelsY(top, this));
    // A stored minimized or maximized state: the placement above is where the window returns to.
    if (state == QLatin1String("1")) setWindowState(Qt::WindowMinimized);
    if (state == QLatin1String("2")) setWindowState(Qt::WindowMaximized);
}

void frmCompiler::LayoutCompilerForm() {
    const double w = PixelsToTwipsX(width(), this);
    const double h = PixelsToTwipsY(height(), this);
    const double button = kButtonHeight;
    cmdOK->setGeometry(TwipsToPixelsX(w / 2 - kButtonWidth / 2, this),
                       TwipsToPixelsY(h - 2.5 * button, this), TwipsToPixelsX(kButtonWidth, this),
                       TwipsToPixelsY(button, this));
    txtCompilerStatus->setGeometry(0, TwipsToPixelsY(button / 3.5, this),
                                   TwipsToPixelsX(w - 350, this),
                                   TwipsToPixelsY(h - 3 * button, this));
}

void frmCompiler::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutCompilerForm();
}

void frmCompiler::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cmdOK_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmCompiler::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        event->ignore();
        cmdOK_Click();
        return;
    }
    QDialog::closeEvent(event);
}

void frmCompiler::reject() { cmdOK_Click(); }
void frmCompiler::accept() { cmdOK_Click(); }

void frmCompiler::Timer1_Timer() {
    Timer1->stop();
    CompileRun::Outcome outcome = CompileRun::Outcome::Ended;
    {
        // The hourglass while the run compiles (its boxes show the normal pointer).
        const BusyCursor busy;
        outcome = run_->Run(decisions_);
    }
    if (outcome == CompileRun::Outcome::Aborted) {
        runEnded_ = true;
        cmdOK_Click();
        return;
    }
    EndRun();
}

void frmCompiler::EndRun() {
    runEnded_ = true;
    cmdOK->setFocus();
}

void frmCompiler::cmdOK_Click() {
    if (!runEnded_ || closed_) return;
    closed_ = true;
    const int32_t errors = run_->Release();
    QDialog::done(QDialog::Accepted);
    if (IWizard* wizard = IWizard::Running()) {
        wizard->TakeFocus();
        // Only a run that wrote a program counts as a successful compile.
        if (errors == 0 && run_->ProgramWritten()) {
            wizard->SetCompileOK(true);
            wizard->Next();
        }
    }
}

void frmCompiler::AppendStatus(const QString& text) {
    QTextCursor cursor(txtCompilerStatus->document());
    cursor.movePosition(QTextCursor::End);
    // A file name's bytes that are no UTF-8 read as U+FFFD.
    cursor.insertText(ShownName(text));
    txtCompilerStatus->moveCursor(QTextCursor::End);
    txtCompilerStatus->ensureCursorVisible();
}

QString frmCompiler::LeftOutNote() const {
    const SystemPath listing = run_->DiagnosticsFile();
    const QString count =
        leftOut_ == 1 ? QStringLiteral("1 message") : QStringLiteral("%1 messages").arg(leftOut_);
    if (listing.IsEmpty()) {
        return QStringLiteral("\n... and %1 more than this window holds.").arg(count);
    }
    return QStringLiteral(
               "\n... and %1 more than this window holds: every message of the compile, the "
               "errors and warnings counted below among them, is in the diagnostics file %2.")
        .arg(count, listing.Shown());
}

void frmCompiler::ShowStatus(const QString& text) {
    txtCompilerStatus->setPlainText(ShownName(text));
}
