#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "model/KnownProgram.h"
#include "platform/Expected.h"
#include "platform/SystemPath.h"

class Clock;
class SerialLink;

// One download of an analyzer program: the file at its path is read whole before the port is
// touched (a missing file, or something other than a file in its place, ends the run with
// nothing sent), then sent through serial port n at the port settings ("Baud,P,DataBits,
// StopBits"). A port without room is waited on while the line moves: the run's deadline, the time
// limit it is handed (kLimitMs in the download window) from now on the clock it is handed, is set
// with the send and again whenever the line moves (a byte taken by the port, or gone from its
// queue), and once the clock has passed it the send ends in its time-out, so a working line,
// however slow, always completes; a failing port ends the send early. The run ends when every byte
// has left the port, and its outcome says how it ended in the words the download window shows.
// Nothing is read back.
//
// The run never turns the event loop itself: it reports each step of the send (Progress), and a
// window that must stay live paints and takes its events there.
class DownloadRun final : public QObject {
    Q_OBJECT

public:
    // How long the line may take nothing before the send ends in its time-out: the download
    // window's limit.
    static constexpr int kLimitMs = 60000;

    enum class Ending {
        NotCompiled,  // no program file, something else in its place, or other bytes than the
                      // known program's: the port untouched
        Complete,     // every byte has left the port
        Timeout,      // nothing moved on the line for the limit
        PortFailure,  // the port (or the program's file) failed
        Stopped,      // Stop ended the send
    };

    struct Outcome {
        Ending ending = Ending::Stopped;
        // Why the run did not complete (every ending but Complete): its headline for the status
        // line, its cause the line under it, in plain words.
        Failure failure;
        // What a complete run sent where.
        QString sentThrough;
        qint64 sent = 0;  // the bytes handed to the port
        qint64 size = 0;  // the program's bytes
        int limitMs = 0;  // the idle limit of the send (0 when nothing was sent)

        // What ended the run, for the status line.
        QString Status() const;
        // The line under it: what happened in plain words ("" for none).
        QString Reason() const;
    };

    // `port`: the port as the settings hold it (their text, "1"); `device`: its device, as the
    // command that starts the run read it from the settings. `limitMs`: the time the line may take
    // nothing, as `clock` tells the time; the clock outlives the run.
    DownloadRun(SystemPath programPath, QString port, QString device, QString settings, int limitMs,
                const Clock& clock, QObject* parent = nullptr);
    // The run of a program this copy knows: the bytes read are sent only when they are its
    // bytes (the file may have been written over since the command was enabled).
    DownloadRun(const KnownProgram& program, QString port, QString device, QString settings,
                int limitMs, const Clock& clock, QObject* parent = nullptr);
    ~DownloadRun() override;
    DownloadRun(const DownloadRun&) = delete;
    DownloadRun& operator=(const DownloadRun&) = delete;

    // The run, once: read, open, send, drain, close.
    Outcome Run();
    // Ends the send at its next step (a window closed meanwhile); the rest is discarded.
    void Stop() { stopped_ = true; }
    bool PortOpen() const;

signals:
    // The program was read and the port opened: `size` bytes go out now.
    void Started(qint64 size);
    // A step of the send, or a rest while the line drains: `sent` bytes handed to the port so far.
    void Progress(qint64 sent);

private:
    // Reads the program whole; the failure when there is nothing to send: refused (Kind::Refused)
    // when the file is no program to send, else why it could not be read.
    Expected<QByteArray> ReadProgram();
    // Hands the program to the port, waiting for room as the line takes it. False when the
    // port failed.
    bool Send(const QByteArray& program);
    // Waits until every byte has left the port. False when the line stopped moving for the
    // limit, the port failed or the send was stopped.
    bool Drain();
    // The line moved: the deadline is the limit from now.
    void Moved();
    // Neither stopped nor past the deadline (read from the clock, whether or not the event loop
    // turns).
    bool Running() const;
    // The endings: each closes the port (the failed ones discard what has not left yet).
    Outcome End(Ending ending, const Failure& failure);
    Outcome Complete();
    Outcome Timeout();
    Outcome Stopped();
    Outcome PortFailure();
    // The port as the settings and the system name it: "COM 1 (/dev/ttyS0)".
    QString PortName() const;

    SystemPath path_;
    std::optional<KnownProgram> known_;  // the bytes the file must hold, when known
    QString port_;
    QString device_;
    QString settings_;
    std::unique_ptr<SerialLink> link_;
    int limitMs_;
    const Clock& clock_;
    QDateTime deadline_;  // the line must move before it
    Outcome outcome_;     // the sizes and the limit, as the send goes
    bool stopped_ = false;
};
