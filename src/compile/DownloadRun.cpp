#include "compile/DownloadRun.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <cerrno>
#include <string>

#include "compile/DownloadableProgram.h"
#include "document/modProgramFile.h"
#include "platform/Clock.h"
#include "platform/SerialLink.h"
#include "platform/SystemPath.h"
#include "stdfile/RegularFileReader.h"

namespace {

const QString kComplete = QStringLiteral("DOWNLOAD COMPLETE");
const QString kTimeout = QStringLiteral("Communications Download Timeout Failure!");
const QString kPortFailure = QStringLiteral("Communications Port Failure!");
const QString kStopped = QStringLiteral("Download Stopped!");

// The most handed to the port at once: a window's bar moves as the line takes the program.
constexpr qint64 kChunkBytes = 256;
// How long one wait for room in the port lasts before the run reports its step again.
constexpr int kRoomWaitMs = 20;

// Where the port and its device are chosen.
const QString kSettings = QStringLiteral("Tools > VORN Settings > Communications");

// What the user can do about a failure of the port.
QString Advice(SerialLink::Failure fault) {
    const QString& settings = kSettings;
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
        case SerialLink::Failure::NotSet:
            return QStringLiteral("Choose the port's device under %1.").arg(settings);
        case SerialLink::Failure::NotADevice:
            return QStringLiteral("Choose the analyzer's port under %1.").arg(settings);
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

QString DownloadRun::Outcome::Status() const {
    return ending == Ending::Complete ? kComplete : failure.Headline();
}

QString DownloadRun::Outcome::Reason() const {
    return ending == Ending::Complete ? sentThrough : failure.Cause();
}

DownloadRun::DownloadRun(SystemPath programPath, QString port, QString device, QString settings,
                         int limitMs, const Clock& clock, QObject* parent)
    : QObject(parent),
      path_(std::move(programPath)),
      port_(std::move(port)),
      device_(std::move(device)),
      settings_(std::move(settings)),
      link_(std::make_unique<SerialLink>()),
      limitMs_(limitMs),
      clock_(clock) {}

DownloadRun::DownloadRun(const KnownProgram& program, QString port, QString device,
                         QString settings, int limitMs, const Clock& clock, QObject* parent)
    : DownloadRun(program.Path(), std::move(port), std::move(device), std::move(settings), limitMs,
                  clock, parent) {
    known_ = program;
}

DownloadRun::~DownloadRun() = default;

bool DownloadRun::PortOpen() const { return link_->IsOpen(); }

void DownloadRun::Moved() { deadline_ = clock_.Time().addMSecs(limitMs_); }

bool DownloadRun::Running() const { return !stopped_ && clock_.Time() < deadline_; }

DownloadRun::Outcome DownloadRun::Run() {
    const Expected<QByteArray> read = ReadProgram();
    if (!read) {
        // A file refused is no program to send; one that could not be read is told as the
        // port's failure, the run's one failure before the port.
        return End(read.Error().kind() == Failure::Kind::Refused ? Ending::NotCompiled
                                                                 : Ending::PortFailure,
                   read.Error());
    }
    const QByteArray& program = *read;
    if (!link_->Open(port_, device_, settings_)) return PortFailure();
    outcome_.size = program.size();
    outcome_.limitMs = limitMs_;
    Moved();
    emit Started(program.size());

    // Every byte must leave the port, the line never standing still for the limit.
    const bool drained = Send(program) && Running() && Drain();
    if (stopped_) return Stopped();
    if (!drained) return link_->Fault() != SerialLink::Failure::None ? PortFailure() : Timeout();
    return Complete();
}

Expected<QByteArray> DownloadRun::ReadProgram() {
    // The program is read whole before the port is touched, by the one open that also says
    // what the file is: a link, a folder, a pipe or a device in its place is named and nothing
    // is sent, and nothing waits on a pipe.
    QByteArray program;
    RegularFileReader reader = ProgramFileReader();
    const RegularFileReader::Result read = reader.Read(path_.StdString(), program);
    if (read == RegularFileReader::Result::Done) {
        // The analyzer runs what it is sent: only a whole program, and only the one this copy
        // knows when it knows one, goes.
        if (known_) {
            if (Expected<void> sendable = DownloadableProgram::Sendable(*known_, program);
                !sendable) {
                return sendable.Error();
            }
        } else if (!IsWholeProgram(program)) {
            return DownloadableProgram::Damaged(path_);
        }
        return program;
    }
    if (read == RegularFileReader::Result::CannotOpen && reader.Error() == ENOENT) {
        if (known_) return DownloadableProgram::Gone(path_);
        return DownloadableProgram::NotCompiled(path_);
    }
    if (read == RegularFileReader::Result::TooLarge && known_) {
        // No program this copy knows is that large: the file was written over.
        return DownloadableProgram::Changed(path_);
    }
    if (read == RegularFileReader::Result::NotAFile) {
        return DownloadableProgram::NotAProgramFile(path_, QString::fromStdString(reader.Kind()));
    }
    return Failure::Said(kPortFailure)
        .Because(path_.Shown() + QStringLiteral(": ") +
                 (read == RegularFileReader::Result::TooLarge
                      ? QStringLiteral("larger than any analyzer program")
                      : qt_error_string(reader.Error())));
}

bool DownloadRun::Send(const QByteArray& program) {
    qint64& sent = outcome_.sent;
    sent = 0;
    while (sent < program.size() && Running()) {
        const qint64 taken = link_->WriteSome(program.constData() + sent,
                                              std::min(kChunkBytes, program.size() - sent));
        if (taken < 0) return false;
        if (taken > 0) Moved();
        sent += taken;
        emit Progress(sent);
        if (taken == 0) link_->WaitForRoom(kRoomWaitMs);
    }
    return true;
}

bool DownloadRun::Drain() {
    qint64 pending = link_->BytesPending();
    return link_->Drain(QDeadlineTimer(QDeadlineTimer::Forever), [this, &pending] {
        // Bytes gone from the port's queue are the line moving.
        const qint64 now = link_->BytesPending();
        if (now < pending) Moved();
        pending = now;
        emit Progress(outcome_.sent);
        return !Running();
    });
}

DownloadRun::Outcome DownloadRun::End(Ending ending, const Failure& failure) {
    // Nothing more reaches the line after a failure.
    link_->Close(/*discard=*/ending != Ending::Complete);
    Outcome outcome = outcome_;
    outcome.ending = ending;
    outcome.failure = failure;
    return outcome;
}

DownloadRun::Outcome DownloadRun::Complete() {
    Outcome outcome = End(Ending::Complete, Failure());
    // What was sent where stays with the window, as why a download failed stays.
    outcome.sentThrough = QStringLiteral("The program (%1 bytes) was sent through %2.")
                              .arg(outcome_.size)
                              .arg(PortName());
    return outcome;
}

DownloadRun::Outcome DownloadRun::Timeout() {
    return End(
        Ending::Timeout,
        Failure::Said(kTimeout).Because(
            QStringLiteral("Only %1 of the program's %2 bytes went out through %3: the line "
                           "took nothing for %4 seconds. Check that the analyzer is switched "
                           "on and ready to receive and that its cable is plugged in, then "
                           "download again.")
                .arg(outcome_.sent)
                .arg(outcome_.size)
                .arg(PortName())
                .arg(QString::number(outcome_.limitMs / 1000.0))));
}

DownloadRun::Outcome DownloadRun::Stopped() {
    return End(
        Ending::Stopped,
        Failure::Said(kStopped).Because(
            QStringLiteral("The send was stopped: only %1 of the program's %2 bytes went out "
                           "through %3, and the analyzer does not hold the whole program. "
                           "Download it again before testing with it.")
                .arg(outcome_.sent)
                .arg(outcome_.size)
                .arg(PortName())));
}

DownloadRun::Outcome DownloadRun::PortFailure() {
    // A port number that is no port, or a port without a device, names no device.
    const QString device = link_->Device();
    const SerialLink::Failure fault = link_->Fault();
    if (fault == SerialLink::Failure::NotADevice) {
        return End(Ending::PortFailure, Failure::Said(kPortFailure)
                                            .Because(QStringLiteral("%1 is %2, not a serial port. ")
                                                         .arg(device, link_->ErrorText()) +
                                                     Advice(fault)));
    }
    return End(Ending::PortFailure,
               Failure::Said(kPortFailure)
                   .Because((device.isEmpty() || fault == SerialLink::Failure::NotSet
                                 ? QString()
                                 : device + QStringLiteral(": ")) +
                            link_->ErrorText() + QStringLiteral(". ") + Advice(fault)));
}

QString DownloadRun::PortName() const {
    return QStringLiteral("COM %1 (%2)").arg(SerialLink::PortNumber(port_)).arg(link_->Device());
}
