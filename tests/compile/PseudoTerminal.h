#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <chrono>
#include <optional>

// A pseudo-terminal standing for a serial line: the program opens the slave by its path, the
// test reads what arrives at the master. The test keeps its own slave handle open, so the
// line's settings can be read after the program has closed the port.
struct PseudoTerminal {
    int master = -1;
    int slave = -1;
    QString slavePath;

    PseudoTerminal() {
        char name[256] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) {
            slavePath = QString::fromLocal8Bit(name);
            ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PseudoTerminal() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Everything waiting at the master now.
    QByteArray ReadAvailable() const {
        QByteArray out;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, n);
        }
        return out;
    }
    // At most `limit` bytes of what waits at the master now.
    QByteArray Read(qint64 limit) const {
        QByteArray out(int(std::min<qint64>(limit, 1 << 16)), Qt::Uninitialized);
        const ssize_t n = ::read(master, out.data(), std::size_t(out.size()));
        out.resize(n > 0 ? int(n) : 0);
        return out;
    }
    // What is still on its way to the master, without guessing how long it takes: a marker sent
    // now through the test's own slave handle comes after whatever the program wrote before, so
    // what arrives ahead of it is all the line still held. Nullopt when the marker does not come
    // within `waitMs`.
    std::optional<QByteArray> ReadUpToNow(int waitMs = 5000) const {
        const QByteArray marker("<a marker the test sends after the program>");
        if (::write(slave, marker.constData(), std::size_t(marker.size())) != marker.size()) {
            return std::nullopt;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        QByteArray out;
        while (!out.endsWith(marker)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) return std::nullopt;
            pollfd ready{master, POLLIN, 0};
            if (::poll(&ready, 1, int(left)) > 0) out += ReadAvailable();
        }
        out.chop(marker.size());
        return out;
    }
    // The device vanishes: the program's side of the line fails from now on.
    void Hangup() {
        ::close(master);
        master = -1;
    }
    termios Settings() const {
        termios t{};
        ::tcgetattr(slave, &t);
        return t;
    }
};
