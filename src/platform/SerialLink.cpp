#include "platform/SerialLink.h"

#include <sys/ioctl.h>
#include <termios.h>

#include <QStringList>
#include <QThread>

#include "platform/DoEvents.h"
#include "platform/SettingsStore.h"

SerialLink::SerialLink() = default;

SerialLink::~SerialLink() { Close(true); }

namespace {
QString App() { return QStringLiteral("VORN-QEX"); }
QString Section() { return QStringLiteral("Comm Settings"); }
QString DeviceKey(int port) { return QStringLiteral("Device%1").arg(port); }
}  // namespace

QString SerialLink::DevicePath(int port) {
    return SettingsStore::GetSetting(App(), Section(), DeviceKey(port), DefaultDevicePath(port));
}

QString SerialLink::DefaultDevicePath(int port) {
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

bool SerialLink::SetDevicePath(int port, const QString& device) {
    return SettingsStore::SaveSetting(App(), Section(), DeviceKey(port), device);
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

bool SerialLink::Open(int port, const QString& settings) {
    Close();
    error_.clear();
    const std::optional<Settings> s = ParseSettings(settings);
    if (!s) {
        error_ = QStringLiteral("Invalid port settings \"%1\"").arg(settings);
        return false;
    }
    auto serial = std::make_unique<QSerialPort>();
    serial->setPortName(DevicePath(port));
    if (!serial->open(QIODevice::WriteOnly)) {
        error_ = serial->errorString();
        return false;
    }
    const bool configured = serial->setBaudRate(s->baud) && serial->setParity(s->parity) &&
                            serial->setDataBits(s->dataBits) && serial->setStopBits(s->stopBits) &&
                            serial->setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        error_ = serial->errorString();
        serial->close();
        return false;
    }
    port_ = std::move(serial);
    return true;
}

bool SerialLink::IsOpen() const { return port_ && port_->isOpen(); }

bool SerialLink::Write(char byte) {
    if (!IsOpen()) return false;
    if (port_->write(&byte, 1) != 1) {
        error_ = port_->errorString();
        return false;
    }
    port_->flush();  // non-blocking: as much as the device takes now
    return port_->error() == QSerialPort::NoError;
}

qint64 SerialLink::BytesPending() const {
    if (!IsOpen()) return 0;
    qint64 pending = port_->bytesToWrite();
    int queued = 0;
    if (::ioctl(static_cast<int>(port_->handle()), TIOCOUTQ, &queued) == 0 && queued > 0) {
        pending += queued;
    }
    return pending;
}

void SerialLink::Pump() {
    if (IsOpen()) port_->flush();
    DoEvents();
    if (BytesPending() > 0) QThread::usleep(500);  // a full line: do not spin
}

void SerialLink::Close(bool discard) {
    if (!port_) return;
    if (port_->isOpen()) {
        if (discard) port_->clear(QSerialPort::Output);
        port_->close();
    }
    port_.reset();
}
