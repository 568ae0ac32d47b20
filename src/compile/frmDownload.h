#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class BusyCursor;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class SerialLink;

// "Download results...": sends the open document's analyzer program (<document>.bin) over
// the serial port, byte by byte, within a time limit (60 s from the first byte). Its endings:
// "DOWNLOAD COMPLETE" (every byte has left the port; the window closes itself), the missing
// program (with OK), "Communications Download Timeout Failure!" and "Communications Port
// Failure!" (no buttons; the user closes the window). Nothing is read back.
class frmDownload : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLimitMs = 60000;

    explicit frmDownload(QWidget* parent = nullptr);
    ~frmDownload() override;

    // "Baud,P,DataBits,StopBits" from the serial parameters (P the first letter of Parity).
    static QString SettingsText();

    // The time limit of the send (tests shorten it).
    void SetTimeLimit(int ms);
    QString Status() const;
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
    // The endings after the port was touched: status, pointer, limit, port, wizard.
    void Fail(const QString& status);
    void SetStatus(const QString& text);

    QLabel* lblStatus = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    std::unique_ptr<SerialLink> link_;
    std::unique_ptr<BusyCursor> busy_;
    bool sending_ = false;
    bool stopped_ = false;  // closed through the title bar during the send
    bool ended_ = false;
};
