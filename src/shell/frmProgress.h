#pragma once

#include <QDialog>
#include <cstdint>

class QProgressBar;

// "Loading Data Tables...": the modeless progress window of the document reader and the legacy
// import. Fixed border, no control box (the user cannot close it), hidden until shown, centred on
// the screen; its callers set the caption, the bar's range and value.
class frmProgress final : public QDialog {
    Q_OBJECT

public:
    explicit frmProgress(QWidget* parent = nullptr);

    int16_t TableIndex = -1;

    QProgressBar* progressBar() const { return progressBar_; }

    // Shows the window modeless with `caption` and the bar at 0 of 0..`maximum`, centred.
    void ShowWith(const QString& caption, int maximum);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QProgressBar* progressBar_ = nullptr;
};
