#include "compile/windows/frmDownload.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "compile/DownloadableProgram.h"
#include "compile/windows/IWizard.h"
#include "model/CommSettings.h"
#include "model/Document.h"
#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/DoEvents.h"
#include "platform/SerialLink.h"

namespace {

const QString kInProcess = QStringLiteral("Download in Process");

}  // namespace

frmDownload::frmDownload(const Document& document, const CommSettings& comm, QWidget* parent,
                         int limitMs)
    : QDialog(parent), document_(document), comm_(comm), limitMs_(limitMs) {
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("Download results..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    lblStatus = new QLabel(kInProcess, this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setWordWrap(true);  // the not-compiled text holds the whole path
    lblReason = new QLabel(this);
    lblReason->setObjectName(QStringLiteral("lblReason"));
    lblReason->setAlignment(Qt::AlignCenter);
    lblReason->setWordWrap(true);
    lblReason->hide();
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
    layout->addWidget(lblReason);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // grows with a longer status
    lblStatus->setMinimumWidth(400);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &frmDownload::Timer2_Timer);
    Timer2->start();
}

frmDownload::~frmDownload() = default;

QString frmDownload::SettingsText(const CommSettings& comm) {
    auto text = [&](CommSettings::Setting setting) { return comm.Value(setting).ToString(); };
    return text(CommSettings::Baud) + u',' + text(CommSettings::Parity).left(1) + u',' +
           text(CommSettings::DataBits) + u',' + text(CommSettings::StopBits);
}

QString frmDownload::Status() const { return lblStatus->text(); }

QString frmDownload::Reason() const { return lblReason->text(); }

bool frmDownload::PortOpen() const { return run_ && run_->PortOpen(); }

void frmDownload::SetStatus(const QString& text) {
    lblStatus->setText(text);
    lblStatus->repaint();
}

void frmDownload::Timer2_Timer() {
    cmdOK->hide();
    cmdCancel->hide();
    Timer2->stop();
    StartRun();
}

void frmDownload::StartRun() {
    // No program to send: said before the port is touched.
    if (const Expected<void> sendable = DownloadableProgram::Sendable(document_); !sendable) {
        busy_.reset();
        DownloadRun::Outcome outcome;
        outcome.ending = DownloadRun::Ending::NotCompiled;
        outcome.failure = sendable.Error();
        ShowOutcome(outcome);
        return;
    }
    // The port as the settings hold it: one that is none of the ports is named so.
    const QString port = comm_.Value(CommSettings::CommPort).ToString();
    run_ = new DownloadRun(*document_.Program(), port,
                           SerialLink::DevicePath(SerialLink::PortNumber(port)),
                           SettingsText(comm_), limitMs_, Clock::Current(), this);
    connect(run_, &DownloadRun::Started, this, &frmDownload::ShowStarted);
    connect(run_, &DownloadRun::Progress, this, &frmDownload::ShowProgress);
    const DownloadRun::Outcome outcome = run_->Run();
    busy_.reset();
    ShowOutcome(outcome);
}

void frmDownload::ShowStarted(qint64 size) {
    ProgressBar1->setMaximum(int(size) + 10);
    ProgressBar1->setValue(1);
    SetStatus(kInProcess);
    busy_ = std::make_unique<BusyCursor>();
}

void frmDownload::ShowProgress(qint64 sent) {
    ProgressBar1->setValue(int(1 + sent));
    DoEvents();  // repaints, and lets a close of the window in
}

void frmDownload::ShowOutcome(const DownloadRun::Outcome& outcome) {
    IWizard* wizard = IWizard::Running();
    SetStatus(outcome.Status());
    if (outcome.ending == DownloadRun::Ending::Complete) {
        // The window now stays: the bar shows the whole program gone, not the margin it started
        // with.
        ProgressBar1->setValue(ProgressBar1->maximum());
        if (wizard) wizard->SetDownloadOK(true);
    }
    SetReason(outcome.Reason());
    // A missing program is told without the wizard: its OK tells it.
    if (wizard && outcome.ending != DownloadRun::Ending::NotCompiled) {
        wizard->SetDownloadFinished(true);
    }
    End();
}

void frmDownload::End() {
    ended_ = true;
    cmdOK->show();
    cmdOK->setFocus();
}

void frmDownload::SetReason(const QString& text) {
    lblReason->setText(text);
    lblReason->setVisible(!text.isEmpty());
}

void frmDownload::cmdOK_Click() {
    QDialog::done(QDialog::Accepted);
    if (IWizard* wizard = IWizard::Running()) {
        wizard->TakeFocus();
        wizard->SetDownloadFinished(true);
    }
}

void frmDownload::closeEvent(QCloseEvent* event) {
    reject();
    // A send stopped by the close leaves the window up to say so.
    if (isVisible()) {
        event->ignore();
    } else {
        event->accept();
    }
}

void frmDownload::reject() {
    Timer2->stop();
    // During the send the run stops at its next step and ends the send itself; the window
    // stays with what it came to, as after every ending.
    if (run_ && !ended_) {
        run_->Stop();
        return;
    }
    QDialog::done(QDialog::Rejected);
}
