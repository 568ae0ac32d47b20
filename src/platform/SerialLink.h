#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QSerialPort>
#include <QString>
#include <memory>
#include <optional>

#include "platform/SettingsStore.h"

// One serial port for a one-way send: port n is the device named in the settings store
// (application "VORN-QEX", section "Comm Settings", key "Device<n>", default /dev/ttyS<n-1>),
// configured from a settings text "Baud,P,DataBits,StopBits" (P one of N, E, O, M, S; stop
// bits 1, 1.5 or 2), raw, without flow control. Writes never block: a device without room
// takes nothing yet, which is no failure; the caller waits for room within its own limit.
class SerialLink {
public:
    struct Settings {
        qint32 baud = 9600;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    };

    // What went wrong with the port, so that the user can be told what to do about it.
    enum class Failure {
        None,
        Settings,    // the settings text is no valid setting
        NoDevice,    // no device of that name
        NotSet,      // no device is set for the port
        NotADevice,  // a file, a folder or a pipe stands at the device's name
        Permission,  // this user may not open the device
        Busy,        // another program holds the device
        NotSerial,   // the device is no serial port, or refused the settings
        Io,          // the device failed or vanished while open
    };

    SerialLink();
    ~SerialLink();
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // The ports the settings choose from: 1 to kPorts.
    static constexpr int kPorts = 4;
    static bool IsPort(int port) { return port >= 1 && port <= kPorts; }
    // The port the settings hold, as their text: its number, 0 when it is none of the ports.
    static int PortNumber(const QString& stored);
    // Why the port the settings hold is none of them, in words naming it as they hold it.
    static QString NotAPort(const QString& stored);

    // The device of port n ("" for a number that is no port), and where it is stored.
    static QString DevicePath(int port);
    static QString DefaultDevicePath(int port);
    static SettingsStore::Outcome SetDevicePath(int port, const QString& device);
    // A serial port the system lists, as the settings and the system information show it.
    struct FoundPort {
        QString device;  // its path
        QString description;
        QString manufacturer;
    };
    static QList<FoundPort> FoundPorts();
    // The settings of a settings text; nullopt for any other text.
    static std::optional<Settings> ParseSettings(const QString& text);

    // Opens the port the settings hold (`port`, their text) with the settings text. False (the
    // port stays closed) for a port that is none of the ports (no device is named after it), a
    // bad text, no device set, something other than a device at its name (not opened: a pipe
    // is no line) or a device that cannot be opened or configured; Fault() and ErrorText() say
    // why (for NotADevice, what stands there: "a named pipe").
    // `device`: the device of the port as the caller read it (DevicePath).
    bool Open(const QString& port, const QString& device, const QString& settings);
    bool IsOpen() const;
    // Hands the device as many of `size` bytes as it takes now: the count taken (0 while its
    // output has no room), or -1 when the port failed.
    qint64 WriteSome(const char* data, qint64 size);
    // Waits at most `ms` for room in the device's output.
    void WaitForRoom(int ms);
    // Bytes taken that have not left the port yet (the driver's output queue).
    qint64 BytesPending() const;
    // Waits until nothing is pending or the deadline passes, or `stop` answers true, or the port
    // fails. True when the output drained. `stop` is asked between short rests: a window that
    // must stay live meanwhile runs its events there.
    template <class Stop>
    bool Drain(QDeadlineTimer deadline, Stop&& stop) {
        while (BytesPending() > 0) {
            if (deadline.hasExpired() || stop() || !IsOpen()) return false;
            Pump();
        }
        return IsOpen() && fault_ == Failure::None;
    }
    // Rests briefly while output is pending.
    void Pump();
    // Closes the port; with `discard` what has not left the port yet is dropped.
    void Close(bool discard = false);

    // The device of the last Open, the last failure and the system's words for it.
    QString Device() const { return device_; }
    Failure Fault() const { return fault_; }
    QString ErrorText() const { return error_; }

private:
    void SetFault(Failure fault, const QString& text);
    int Handle() const;

    std::unique_ptr<QSerialPort> port_;
    QString device_;
    Failure fault_ = Failure::None;
    QString error_;
};
