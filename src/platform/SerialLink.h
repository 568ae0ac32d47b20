#pragma once

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QString>
#include <memory>
#include <optional>

// One serial port for a one-way send: port n is the device named in the settings store
// (application "VORN-QEX", section "Comm Settings", key "Device<n>", default /dev/ttyS<n-1>),
// configured from a settings text "Baud,P,DataBits,StopBits" (P one of N, E, O, M, S; stop
// bits 1, 1.5 or 2), raw, without flow control.
class SerialLink {
public:
    struct Settings {
        qint32 baud = 9600;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    };

    SerialLink();
    ~SerialLink();
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // The device of port n, and where it is stored.
    static QString DevicePath(int port);
    static QString DefaultDevicePath(int port);
    static bool SetDevicePath(int port, const QString& device);
    // The settings of a settings text; nullopt for any other text.
    static std::optional<Settings> ParseSettings(const QString& text);

    // Opens port n with the settings text. False (the port stays closed) for a bad text or a
    // device that cannot be opened or configured; ErrorText() says why.
    bool Open(int port, const QString& settings);
    bool IsOpen() const;
    // Hands one byte to the device (non-blocking). False on a write failure.
    bool Write(char byte);
    // Bytes handed over that have not left the port yet (ours and the driver's queue).
    qint64 BytesPending() const;
    // Waits, turning the event loop, until nothing is pending or the deadline passes, or
    // `stop` answers true. True when the output drained.
    template <class Stop>
    bool Drain(QDeadlineTimer deadline, Stop&& stop) {
        while (BytesPending() > 0) {
            if (deadline.hasExpired() || stop() || !IsOpen()) return false;
            Pump();
        }
        return true;
    }
    // Moves what it can to the device and lets the event loop run once.
    void Pump();
    // Closes the port; with `discard` what has not left the port yet is dropped.
    void Close(bool discard = false);
    QString ErrorText() const { return error_; }

private:
    std::unique_ptr<QSerialPort> port_;
    QString error_;
};
