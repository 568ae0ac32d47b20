#include "compile/frmDownload.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "compile/IWizard.h"
#include "document/modPaths.h"
#include "model/CParamList.h"
#include "model/SharedState.h"
#include "platform/BusyCursor.h"
#include "platform/DoEvents.h"
#include "platform/SerialLink.h"

namespace {

const QString kInProcess = QStringLiteral("Download in Process");
const QString kComplete = QStringLiteral("DOWNLOAD COMPLETE");
const QString kTimeout = QStringLiteral("Communications Download Timeout Failure!");
const QString kPortFailure = QStringLiteral("Communications Port Failure!");

// Bytes the port may hold before the send waits for the line: the bar shows what the device
// took, so a stalled line shows a stalled bar.
constexpr qint64 kFewBytes = 16;

// The running wizard, only while the program is in wizard mode.
IWizard* Wizard() { return State().WizardMode ? IWizard::Current() : nullptr; }

}  // namespace

frmDownload::frmDownload(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("Download results..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    lblStatus = new QLabel(kInProcess, this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setWordWrap(true);  // the not-compiled text holds the whole path
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMinimum(1);
    ProgressBar1->setTextVisible(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmDownload::cmdOK_Click);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setEnabled(false);
    cmdCancel->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // grows with a longer status
    lblStatus->setMinimumWidth(400);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kLimitMs);
    connect(Timer1, &QTimer::timeout, this, &frmDownload::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &frmDownload::Timer2_Timer);
    Timer2->start();

    link_ = std::make_unique<SerialLink>();
}

frmDownload::~frmDownload() = default;

QString frmDownload::SettingsText() {
    CParamList& params = State().ParamList();
    auto text = [&](const char* name) { return params.Val(QLatin1String(name)).ToString(); };
    return text("Baud") + u',' + text("Parity").left(1) + u',' + text("DataBits") + u',' +
           text("StopBits");
}

void frmDownload::SetTimeLimit(int ms) { Timer1->setInterval(ms); }

QString frmDownload::Status() const { return lblStatus->text(); }

bool frmDownload::PortOpen() const { return link_->IsOpen(); }

void frmDownload::SetStatus(const QString& text) {
    lblStatus->setText(text);
    lblStatus->repaint();
}

void frmDownload::Timer2_Timer() {
    cmdOK->hide();
    cmdCancel->hide();
    Timer2->stop();

    const QString path = StripExtension(State().DocumentPath) + QStringLiteral(".bin");
    QFile file(path);
    if (!file.exists()) {
        SetStatus(u'\'' + path + QStringLiteral("' Has Not Been Successfully Compiled!"));
        cmdOK->show();
        ended_ = true;
        return;
    }

    const int port = State().ParamList().Val(QStringLiteral("CommPort")).ToInteger();
    if (!link_->Open(port, SettingsText()) || !file.open(QIODevice::ReadOnly)) {
        Fail(kPortFailure);
        return;
    }
    const QByteArray program = file.readAll();
    file.close();
    if (program.size() != file.size()) {
        Fail(kPortFailure);
        return;
    }
    ProgressBar1->setMaximum(int(program.size()) + 10);
    ProgressBar1->setValue(1);
    SetStatus(kInProcess);
    Timer1->start();
    busy_ = std::make_unique<BusyCursor>();

    sending_ = true;
    auto running = [&] { return Timer1->isActive() && !stopped_; };
    for (char byte : program) {
        if (!running()) break;
        if (!link_->Write(byte)) {
            sending_ = false;
            Fail(kPortFailure);
            return;
        }
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        DoEvents();
        while (running() && link_->BytesPending() > kFewBytes) link_->Pump();
    }
    // Every byte must leave the port within the limit.
    const bool drained = running() && link_->Drain(QDeadlineTimer(Timer1->remainingTime()),
                                                   [&] { return !running(); });
    sending_ = false;
    if (stopped_) {
        busy_.reset();
        Timer1->stop();
        link_->Close(/*discard=*/true);
        if (IWizard* wizard = Wizard()) wizard->SetDownloadFinished(true);
        ended_ = true;
        return;
    }
    if (!drained) {
        if (Timer1->isActive()) Timer1_Timer();  // the output did not drain in time
        return;
    }
    SetStatus(kComplete);
    if (IWizard* wizard = Wizard()) {
        wizard->SetDownloadOK(true);
        wizard->SetDownloadFinished(true);
    }
    Timer1->stop();
    link_->Close();
    busy_.reset();
    cmdOK->hide();
    cmdCancel->hide();
    ended_ = true;
    QDialog::done(QDialog::Accepted);
}

void frmDownload::Timer1_Timer() {
    busy_.reset();
    Timer1->stop();
    link_->Close(/*discard=*/true);  // nothing more reaches the line after the limit
    SetStatus(kTimeout);
    if (IWizard* wizard = Wizard()) wizard->SetDownloadFinished(true);
    ended_ = true;
}

void frmDownload::Fail(const QString& status) {
    busy_.reset();
    Timer1->stop();
    link_->Close(/*discard=*/true);
    SetStatus(status);
    if (IWizard* wizard = Wizard()) wizard->SetDownloadFinished(true);
    ended_ = true;
}

void frmDownload::cmdOK_Click() {
    QDialog::done(QDialog::Accepted);
    if (IWizard* wizard = Wizard()) {
        wizard->TakeFocus();
        wizard->SetDownloadFinished(true);
    }
}

void frmDownload::closeEvent(QCloseEvent* event) {
    reject();
    event->accept();
}

void frmDownload::reject() {
    Timer2->stop();
    // During the send the loop stops at its next byte and ends the send itself.
    if (sending_) stopped_ = true;
    QDialog::done(QDialog::Rejected);
}
