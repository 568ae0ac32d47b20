#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "compile/DownloadRun.h"

class BusyCursor;
class CommSettings;
class Document;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// "Download results...": shows one download (DownloadRun) of the analyzer program
// (<document>.bin) of the document it is handed, the session's open one, through the port of the
// communications settings it is handed. Its endings: "DOWNLOAD COMPLETE" (every byte has left
// the port) with the bytes sent and the port under it, the missing program (or what stands in its
// place instead), "Communications Download Timeout Failure!" and "Communications Port Failure!",
// the latter with the device and the system's reason under it. Each ending keeps the window with
// its OK button. Escape or the close button during the send stop it, and the window stays to say
// that the program was cut off.
class frmDownload : public QDialog {
    Q_OBJECT

public:
    // `document` and `comm`: the session's open document and serial line, which outlive this.
    // `limitMs`: the time the line may take nothing before the send ends in its time-out.
    explicit frmDownload(const Document& document, const CommSettings& comm,
                         QWidget* parent = nullptr, int limitMs = DownloadRun::kLimitMs);
    ~frmDownload() override;

    // "Baud,P,DataBits,StopBits" of `comm` (P the first letter of Parity).
    static QString SettingsText(const CommSettings& comm);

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
    // The start: a run of the document's program through the session's port, shown as it goes.
    void Timer2_Timer();
    void StartRun();
    // The bar's range once the program is read and the port open.
    void ShowStarted(qint64 size);
    // A step of the send: the bar shows what the port took, and the window stays live.
    void ShowProgress(qint64 sent);
    // The run's ending, told to the window and the wizard.
    void ShowOutcome(const DownloadRun::Outcome& outcome);
    // Every ending the user sees: the run is over and OK closes the window.
    void End();
    void SetStatus(const QString& text);
    void SetReason(const QString& text);

    const Document& document_;
    const CommSettings& comm_;
    QLabel* lblStatus = nullptr;
    QLabel* lblReason = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    const int limitMs_;  // the send's time limit, handed to the run with the session's clock
    QTimer* Timer2 = nullptr;
    DownloadRun* run_ = nullptr;  // a child of the window, from the start on
    std::unique_ptr<BusyCursor> busy_;
    bool ended_ = false;
};
