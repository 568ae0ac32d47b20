#include "platform/SerialLink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QSerialPortInfo>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cerrno>

#include "platform/KindInTheWay.h"
#include "platform/NativeName.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/Variant.h"

SerialLink::SerialLink() = default;

SerialLink::~SerialLink() { Close(true); }

namespace {
QString Section() { return QStringLiteral("Comm Settings"); }
QString DeviceKey(int port) { return QStringLiteral("Device%1").arg(port); }

// Whether the device is a terminal, as every serial port is (/dev/null, say, is a character
// device but none). Opened without waiting for a carrier and without becoming our terminal.
bool IsTerminal(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return true;  // cannot tell: the device's own failure stands
    const bool terminal = ::isatty(fd) == 1;
    ::close(fd);
    return terminal;
}

// What stands at the device's name when it is there and no character device, as every serial
// port is: "a named pipe", "a file", "a device" (a disk); "" for one or for nothing at all.
QString NotADevice(const SystemPath& device) {
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0) return QString();
    if (S_ISCHR(info.st_mode)) return QString();
    const QString kind = KindInTheWay(device);
    return kind.isEmpty() ? QStringLiteral("a file") : kind;
}

// Whether the serial layer's text is the system's word that no device is behind the device file
// (the layer says the system's text for the failed call, and has no failure kind for it).
bool SaysNoDevice(const QString& text) {
    return text == qt_error_string(ENXIO) || text == qt_error_string(ENODEV);
}

// The failure behind a refused open. The serial layer reports a device held by another program
// as a permission error; a device this user may read and write is then taken to be busy.
SerialLink::Failure OpenFailure(QSerialPort::SerialPortError error, const QString& text,
                                const QString& device) {
    const QByteArray path = NativeName(device);
    if (SaysNoDevice(text)) return SerialLink::Failure::NoDevice;
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return SerialLink::Failure::NoDevice;
        case QSerialPort::PermissionError:
            return ::access(path.constData(), R_OK | W_OK) == 0 ? SerialLink::Failure::Busy
                                                                : SerialLink::Failure::Permission;
        case QSerialPort::OpenError:
            return SerialLink::Failure::Busy;
        default:
            break;
    }
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) return SerialLink::Failure::NoDevice;
    return S_ISCHR(info.st_mode) && IsTerminal(path) ? SerialLink::Failure::Io
                                                     : SerialLink::Failure::NotSerial;
}
}  // namespace

int SerialLink::PortNumber(const QString& stored) {
    bool ok = false;
    const int port = Variant(stored).ToInteger(&ok);
    return ok && IsPort(port) ? port : 0;
}

QString SerialLink::NotAPort(const QString& stored) {
    const QString shown = stored.trimmed();
    bool whole = false;
    (void)shown.toLongLong(&whole);
    if (whole)
        return QStringLiteral("COM %1 is not one of the ports 1 to %2").arg(shown).arg(kPorts);
    return QStringLiteral("The port \"%1\" in the settings is not one of the ports 1 to %2")
        .arg(CutForBox(shown, 40))
        .arg(kPorts);
}

QString SerialLink::DevicePath(int port) {
    if (!IsPort(port)) return QString();
    return SettingsStore::GetSetting(SettingsStore::kApplication, Section(), DeviceKey(port),
                                     DefaultDevicePath(port));
}

QString SerialLink::DefaultDevicePath(int port) {
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

SettingsStore::Outcome SerialLink::SetDevicePath(int port, const QString& device) {
    return SettingsStore::SaveSetting(SettingsStore::kApplication, Section(), DeviceKey(port),
                                      device);
}

std::optional<SerialLink::Settings> SerialLink::ParseSettings(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) return std::nullopt;
    Settings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0) return std::nullopt;
    const QString parity = parts[1].trimmed().toUpper();
    if (parity == QLatin1String("N")) {
        s.parity = QSerialPort::NoParity;
    } else if (parity == QLatin1String("E")) {
        s.parity = QSerialPort::EvenParity;
    } else if (parity == QLatin1String("O")) {
        s.parity = QSerialPort::OddParity;
    } else if (parity == QLatin1String("M")) {
        s.parity = QSerialPort::MarkParity;
    } else if (parity == QLatin1String("S")) {
        s.parity = QSerialPort::SpaceParity;
    } else {
        return std::nullopt;
    }
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) return std::nullopt;
    s.dataBits = static_cast<QSerialPort::DataBits>(bits);
    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1")) {
        s.stopBits = QSerialPort::OneStop;
    } else if (stop == QLatin1String("1.5")) {
        s.stopBits = QSerialPort::OneAndHalfStop;
    } else if (stop == QLatin1String("2")) {
        s.stopBits = QSerialPort::TwoStop;
    } else {
        return std::nullopt;
    }
    return s;
}

bool SerialLink::Open(const QString& port, const QString& device, const QString& settings) {
    Close();
    fault_ = Failure::None;
    error_.clear();
    const int number = PortNumber(port);
    device_ = number ? device : QString();
    if (!number) {
        SetFault(Failure::Settings, NotAPort(port));
        return false;
    }
    if (device.trimmed().isEmpty()) {
        SetFault(Failure::NotSet, QStringLiteral("No device is set for COM %1").arg(number));
        return false;
    }
    const std::optional<Settings> s = ParseSettings(settings);
    if (!s) {
        SetFault(Failure::Settings,
                 QStringLiteral("the port settings \"%1\" are not valid").arg(settings));
        return false;
    }
    // Only a device is opened: a file, a folder or a pipe is named for what it is (a pipe with
    // a reader would take the program).
    // The device comes in as the setting's text.
    if (const QString kind = NotADevice(SystemPath(device_)); !kind.isEmpty()) {
        SetFault(Failure::NotADevice, kind);
        return false;
    }
    auto serial = std::make_unique<QSerialPort>();
    serial->setPortName(device_);
    if (!serial->open(QIODevice::WriteOnly)) {
        SetFault(OpenFailure(serial->error(), serial->errorString(), device_),
                 serial->errorString());
        return false;
    }
    const bool configured = serial->setBaudRate(s->baud) && serial->setParity(s->parity) &&
                            serial->setDataBits(s->dataBits) && serial->setStopBits(s->stopBits) &&
                            serial->setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        // A device that is gone is no serial port that refuses its settings.
        SetFault(SaysNoDevice(serial->errorString()) ? Failure::NoDevice : Failure::NotSerial,
                 serial->errorString());
        serial->close();
        return false;
    }
    port_ = std::move(serial);
    return true;
}

bool SerialLink::IsOpen() const { return port_ && port_->isOpen(); }

int SerialLink::Handle() const { return IsOpen() ? int(port_->handle()) : -1; }

void SerialLink::SetFault(Failure fault, const QString& text) {
    fault_ = fault;
    error_ = text;
}

qint64 SerialLink::WriteSome(const char* data, qint64 size) {
    if (!IsOpen()) {
        if (fault_ == Failure::None) SetFault(Failure::Io, qt_error_string(EBADF));
        return -1;
    }
    for (;;) {
        const ssize_t taken = ::write(Handle(), data, std::size_t(size));
        if (taken >= 0) return taken;
        if (errno == EINTR) continue;
        // A full output queue or a suspended line is a wait, not a failure.
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        SetFault(Failure::Io, qt_error_string(errno));
        return -1;
    }
}

void SerialLink::WaitForRoom(int ms) {
    if (!IsOpen()) return;
    pollfd room{Handle(), POLLOUT, 0};
    (void)::poll(&room, 1, std::max(0, ms));  // a failure shows at the next write
}

qint64 SerialLink::BytesPending() const {
    int queued = 0;
    if (!IsOpen() || ::ioctl(Handle(), TIOCOUTQ, &queued) != 0) return 0;
    return std::max(0, queued);
}

void SerialLink::Pump() {
    if (BytesPending() > 0) QThread::usleep(1000);  // the line is slower than we are
}

void SerialLink::Close(bool discard) {
    if (!port_) return;
    if (port_->isOpen()) {
        if (discard) port_->clear(QSerialPort::Output);
        port_->close();
    }
    port_.reset();
}

QList<SerialLink::FoundPort> SerialLink::FoundPorts() {
    QList<FoundPort> found;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        found.append({info.systemLocation(), info.description(), info.manufacturer()});
    }
    return found;
}
