#pragma once

#include <QWidget>
#include <cstdint>

class QLabel;

// The start-up window: the program's picture, name and release, shown while the main window
// loads behind it. Any key, or a click on the picture, closes it at once.
class frmSplash final : public QWidget {
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

    int16_t TableIndex = -1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Image1_ = nullptr;
};
