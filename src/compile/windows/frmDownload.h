#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class BusyCursor;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class SerialLink;

// "Download results...": sends the open document's analyzer program (<document>.bin) over
// the serial port within a time limit: 60 s plus the program's own time on the line at the
// port's settings, so that a working line always completes. A port without room is waited on;
// only a failing port ends the send early. Its endings: "DOWNLOAD COMPLETE" (every byte has
// left the port) with the bytes sent and the port under it, the missing program (or what stands
// in its place instead),
// "Communications Download Timeout Failure!" and "Communications Port Failure!", the latter
// with the device and the system's reason under it. Each ending keeps the window with its OK
// button. Nothing is read back.
class frmDownload : public QDialog {
    Q_OBJECT

public:
    // The time limit beyond the program's own time on the line.
    static constexpr int kLimitMs = 60000;

    explicit frmDownload(QWidget* parent = nullptr);
    ~frmDownload() override;

    // "Baud,P,DataBits,StopBits" from the session's CommSettings (P the first letter of Parity).
    static QString SettingsText();

    // The time limit of a send of `bytes` at the settings: kLimitMs plus the line time.
    static int TimeLimit(qint64 bytes, const QString& settings);
    // Replaces the time limit of the send (tests shorten it).
    void SetTimeLimit(int ms);
    QString Status() const;
    // The line under the status: after a port failure the device, the system's reason and
    // what to do; after a complete download the bytes sent and the port.
    QString Reason() const;
    bool PortOpen() const;
    // Whether the run has reached one of its endings.
    bool Ended() const { return ended_; }

public slots:
    void cmdOK_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Timer2_Timer();
    void Timer1_Timer();
    // Hands the program to the port, waiting for room as the line takes it. False when the
    // port failed.
    bool Send(const QByteArray& program);
    // The endings after the port was touched: status (and the reason under a port failure),
    // pointer, limit, port, wizard.
    void Fail(const QString& status);
    void PortFailure();
    // The ending when something other than a file stands in the program's place: `kind` says
    // what, in plain words; the port is left alone.
    void NotAProgram(const QString& path, const QString& kind);
    // Every ending: the run is over and OK closes the window.
    void End();
    // The port as the settings and the system name it: "COM 1 (/dev/ttyS0)".
    QString PortName() const;
    void SetStatus(const QString& text);
    void SetReason(const QString& text);

    QLabel* lblStatus = nullptr;
    QLabel* lblReason = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    std::unique_ptr<SerialLink> link_;
    std::unique_ptr<BusyCursor> busy_;
    std::optional<int> limit_;  // set by SetTimeLimit
    int port_ = 0;              // the port number of the settings
    qint64 size_ = 0;           // the program's bytes
    qint64 sent_ = 0;           // those handed to the port so far
    bool sending_ = false;
    bool stopped_ = false;  // closed through the title bar during the send
    bool ended_ = false;
};
