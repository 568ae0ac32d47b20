#pragma once

#include <QLabel>

class QFontMetrics;

// A label that shows a file path in whatever width it gets: whole when it fits, else with the
// middle of the folder left out and the file name kept ("/home/ann/…/harness.qvf"). It asks
// for no width of its own, so it never pushes a neighbour aside; text() stays the whole path.
class ElidedPathLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ElidedPathLabel(QWidget* parent = nullptr);

    // The path as it fits `width` pixels in `metrics`.
    static QString Elide(const QString& path, const QFontMetrics& metrics, int width);
    // What the label shows now.
    QString ShownText() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
