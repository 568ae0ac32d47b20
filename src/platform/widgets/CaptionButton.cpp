#include "platform/widgets/CaptionButton.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

QSize CaptionButton::sizeHint() const {
    const QSize standard = QPushButton::sizeHint();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QStyle* style = this->style();
    // The caption, the style's margin and frame on both sides, and an average character of
    // room each side so that the caption never touches the frame.
    const int room = style->pixelMetric(QStyle::PM_ButtonMargin, &option, this) +
                     2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) +
                     2 * fontMetrics().averageCharWidth();
    const int caption = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    return QSize(std::min(standard.width(), caption + room), standard.height());
}
