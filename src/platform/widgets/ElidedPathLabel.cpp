#include "platform/widgets/ElidedPathLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

}  // namespace

ElidedPathLabel::ElidedPathLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString ElidedPathLabel::Elide(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width) return path;
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    const QString name = slash >= 0 ? path.mid(slash) : path;  // with its slash
    const QString folder = slash >= 0 ? path.left(slash) : QString();
    if (metrics.horizontalAdvance(kEllipsis + name) > width) {
        // Not even the name fits: its own middle goes.
        return metrics.elidedText(name.mid(1), Qt::ElideMiddle, width);
    }
    // As much of the folder's beginning as fits before the name.
    int keep = int(folder.size());
    while (keep > 0 && metrics.horizontalAdvance(folder.left(keep) + kEllipsis + name) > width) {
        --keep;
    }
    return folder.left(keep) + kEllipsis + name;
}

QString ElidedPathLabel::ShownText() const {
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    return Elide(text(), fontMetrics(), std::max(0, area.width()));
}

QSize ElidedPathLabel::minimumSizeHint() const {
    const QSize hint = QLabel::minimumSizeHint();
    return {2 * frameWidth(), hint.height()};
}

QSize ElidedPathLabel::sizeHint() const {
    const QSize hint = QLabel::sizeHint();
    return {2 * frameWidth(), hint.height()};
}

void ElidedPathLabel::paintEvent(QPaintEvent* event) {
    // The frame as QLabel draws it, then the shortened text in its place.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.drawText(area, int(alignment()), ShownText());
}
