#include "compile/windows/frmDownload.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

#include "compile/windows/IWizard.h"
#include "document/modProgramFile.h"
#include "model/CommSettings.h"
#include "model/Document.h"
#include "platform/BusyCursor.h"
#include "platform/DoEvents.h"
#include "platform/PathText.h"
#include "platform/SerialLink.h"
#include "stdfile/RegularFileReader.h"

namespace {

const QString kInProcess = QStringLiteral("Download in Process");
const QString kComplete = QStringLiteral("DOWNLOAD COMPLETE");
const QString kTimeout = QStringLiteral("Communications Download Timeout Failure!");
const QString kPortFailure = QStringLiteral("Communications Port Failure!");

// The most handed to the port at once: the bar moves as the line takes the program.
constexpr qint64 kChunkBytes = 256;
// How long one wait for room in the port lasts before the event loop turns again.
constexpr int kRoomWaitMs = 20;

// What the user can do about a failure of the port.
QString Advice(SerialLink::Failure fault) {
    const QString settings = QStringLiteral("Tools > VORN Settings > Communications");
    switch (fault) {
        case SerialLink::Failure::None:
            break;
        case SerialLink::Failure::Settings:
            return QStringLiteral("Choose the port and its baud rate again under %1.")
                .arg(settings);
        case SerialLink::Failure::NoDevice:
            return QStringLiteral(
                       "Check that the serial adapter is connected and that the "
                       "analyzer's port is chosen under %1.")
                .arg(settings);
        case SerialLink::Failure::Permission:
            return QStringLiteral(
                "Your user must be allowed to use serial ports: ask the "
                "administrator to add it to the group that owns the port "
                "(usually \"dialout\"), then log in again.");
        case SerialLink::Failure::Busy:
            return QStringLiteral(
                "Another program is using the port: close it, then download "
                "again.");
        case SerialLink::Failure::NotSerial:
            return QStringLiteral(
                       "This device is not a serial port: choose the analyzer's port "
                       "under %1.")
                .arg(settings);
        case SerialLink::Failure::Io:
            return QStringLiteral(
                "The port stopped working: check the cable and the serial "
                "adapter, then download again.");
    }
    return QString();
}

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
    const CommSettings& comm = CommSettings::Current();
    auto text = [&](CommSettings::Setting setting) { return comm.Value(setting).ToString(); };
    return text(CommSettings::Baud) + u',' + text(CommSettings::Parity).left(1) + u',' +
           text(CommSettings::DataBits) + u',' + text(CommSettings::StopBits);
}

int frmDownload::TimeLimit(qint64 bytes, const QString& settings) {
    const std::optional<SerialLink::Settings> line = SerialLink::ParseSettings(settings);
    if (!line) return kLimitMs;
    const double lineMs = std::ceil(double(bytes) * line->BitsPerCharacter() * 1000.0 / line->baud);
    return int(std::min<double>(kLimitMs + lineMs, std::numeric_limits<int>::max()));
}

void frmDownload::SetTimeLimit(int ms) { limit_ = ms; }

QString frmDownload::Status() const { return lblStatus->text(); }

QString frmDownload::Reason() const { return lblReason->text(); }

bool frmDownload::PortOpen() const { return link_->IsOpen(); }

void frmDownload::SetStatus(const QString& text) {
    lblStatus->setText(text);
    lblStatus->repaint();
}

void frmDownload::Timer2_Timer() {
    cmdOK->hide();
    cmdCancel->hide();
    Timer2->stop();

    // The program is read whole before the port is touched, by the one open that also says
    // what the file is: a link, a folder, a pipe or a device in its place is named and nothing
    // is sent, and nothing waits on a pipe.
    const QString path = ProgramFile(State().DocumentPath());
    RegularFileReader reader = ProgramFileReader();
    QByteArray program;
    const RegularFileReader::Result read =
        reader.Read(QFile::encodeName(path).toStdString(), program);
    if (read == RegularFileReader::Result::CannotOpen && reader.Error() == ENOENT) {
        SetStatus(u'\'' + path + QStringLiteral("' Has Not Been Successfully Compiled!"));
        End();
        return;
    }
    if (read == RegularFileReader::Result::NotAFile) {
        NotAProgram(path, QString::fromStdString(reader.Kind()));
        return;
    }
    if (read != RegularFileReader::Result::Done) {
        Fail(kPortFailure);
        SetReason(path + QStringLiteral(": ") +
                  (read == RegularFileReader::Result::TooLarge
                       ? QStringLiteral("larger than any analyzer program")
                       : qt_error_string(reader.Error())));
        return;
    }

    port_ = CommSettings::Current().Value(CommSettings::CommPort).ToInteger();
    const QString settings = SettingsText();
    if (!link_->Open(port_, settings)) {
        PortFailure();
        return;
    }
    size_ = program.size();
    ProgressBar1->setMaximum(int(program.size()) + 10);
    ProgressBar1->setValue(1);
    SetStatus(kInProcess);
    Timer1->setInterval(limit_.value_or(TimeLimit(program.size(), settings)));
    Timer1->start();
    busy_ = std::make_unique<BusyCursor>();

    sending_ = true;
    auto running = [&] { return Timer1->isActive() && !stopped_; };
    const bool sent = Send(program);
    // Every byte must leave the port within the limit.
    const bool drained =
        sent && running() && link_->Drain(QDeadlineTimer(Timer1->remainingTime()), [&] {
            DoEvents();  // the limit and a close of the window, as while sending
            return !running();
        });
    sending_ = false;
    if (stopped_) {
        busy_.reset();
        Timer1->stop();
        link_->Close(/*discard=*/true);
        if (IWizard* wizard = IWizard::Running()) wizard->SetDownloadFinished(true);
        ended_ = true;  // the window is gone already
        return;
    }
    if (!drained) {
        if (link_->Fault() != SerialLink::Failure::None) {
            PortFailure();
        } else if (Timer1->isActive()) {
            Timer1_Timer();  // the output did not drain in time
        }
        return;
    }
    SetStatus(kComplete);
    // The window now stays: the bar shows the whole program gone, not the margin it started with.
    ProgressBar1->setValue(ProgressBar1->maximum());
    // The window stays with what was sent where, as it stays with why a download failed.
    SetReason(QStringLiteral("The program (%1 bytes) was sent through %2.")
                  .arg(program.size())
                  .arg(PortName()));
    if (IWizard* wizard = IWizard::Running()) {
        wizard->SetDownloadOK(true);
        wizard->SetDownloadFinished(true);
    }
    Timer1->stop();
    link_->Close();
    busy_.reset();
    End();
}

QString frmDownload::PortName() const {
    return QStringLiteral("COM %1 (%2)").arg(port_).arg(link_->Device());
}

void frmDownload::End() {
    ended_ = true;
    cmdOK->show();
    cmdOK->setFocus();
}

bool frmDownload::Send(const QByteArray& program) {
    qint64& sent = sent_;
    sent = 0;
    while (sent < program.size() && Timer1->isActive() && !stopped_) {
        const qint64 taken = link_->WriteSome(program.constData() + sent,
                                              std::min(kChunkBytes, program.size() - sent));
        if (taken < 0) return false;
        sent += taken;
        if (taken > 0) ProgressBar1->setValue(int(1 + sent));
        DoEvents();  // repaints, and lets the limit and a close of the window in
        if (taken == 0) link_->WaitForRoom(kRoomWaitMs);
    }
    return true;
}

void frmDownload::Timer1_Timer() {
    busy_.reset();
    Timer1->stop();
    link_->Close(/*discard=*/true);  // nothing more reaches the line after the limit
    SetStatus(kTimeout);
    SetReason(QStringLiteral("Only %1 of the program's %2 bytes went out through %3 within %4 "
                             "seconds. Check that the analyzer is switched on and ready to "
                             "receive and that its cable is plugged in, then download again.")
                  .arg(sent_)
                  .arg(size_)
                  .arg(PortName())
                  .arg(QString::number(Timer1->interval() / 1000.0)));
    if (IWizard* wizard = IWizard::Running()) wizard->SetDownloadFinished(true);
    End();
}

void frmDownload::PortFailure() {
    Fail(kPortFailure);
    SetReason(link_->Device() + QStringLiteral(": ") + link_->ErrorText() + QStringLiteral(". ") +
              Advice(link_->Fault()));
}

void frmDownload::NotAProgram(const QString& path, const QString& kind) {
    SetStatus(u'\'' + path + QStringLiteral("' Has Not Been Successfully Compiled!"));
    SetReason(QStringLiteral("%1 is %2, not a program file: nothing was sent. Move or rename it, "
                             "then compile the document again.")
                  .arg(QDir::toNativeSeparators(path), kind));
    End();
}

void frmDownload::SetReason(const QString& text) {
    lblReason->setText(text);
    lblReason->setVisible(!text.isEmpty());
}

void frmDownload::Fail(const QString& status) {
    busy_.reset();
    Timer1->stop();
    link_->Close(/*discard=*/true);
    SetStatus(status);
    if (IWizard* wizard = IWizard::Running()) wizard->SetDownloadFinished(true);
    End();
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
    event->accept();
}

void frmDownload::reject() {
    Timer2->stop();
    // During the send the loop stops at its next byte and ends the send itself.
    if (sending_) stopped_ = true;
    QDialog::done(QDialog::Rejected);
}
