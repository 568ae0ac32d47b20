/*
 * Checks stored twips values and keeps window rectangles reachable. PlausibleTwips rejects blank
 * or unparsable text, non-finite values, values beyond kMaxTwips, and non-positive sizes.
 * KeepOnScreen returns the wanted rectangle unchanged when its title strip shows enough on a
 * screen that can hold it. Otherwise it shrinks the rectangle and moves it into the available area
 * of the screen under its centre.
 */
#include "platform/widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/Variant.h"

namespace {

// 1000 inches, given 1440 twips per inch.
constexpr double kMaxTwips = 1000.0 * 1440.0;
// What must stay on a screen: enough of the title bar to take the window by.
constexpr int kGrip = 100;
constexpr int kTitle = 30;

}  // namespace

std::optional<double> PlausibleTwips(const QString& text, bool isSize) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    VariantError error{};
    const double value = Variant(text).ToDouble(&error);
    if (error != VariantError{} || !std::isfinite(value) || std::abs(value) > kMaxTwips) {
        return std::nullopt;
    }
    if (isSize && value <= 0) return std::nullopt;
    return value;
}

QRect KeepOnScreen(const QRect& wanted) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The strip is the top kTitle pixels of the rectangle, at least 1 pixel wide so that a
    // zero-width window still has a strip to test.
    QRect title(wanted.topLeft(), QSize(std::max(wanted.width(), 1), kTitle));
    for (const QScreen* screen : screens) {
        const QRect shared = screen->geometry().intersected(title);
        // To be accepted, the visible part must be kGrip pixels wide (or the strip's whole width,
        // if narrower) and half the title high, and the whole window must fit within that screen's
        // full geometry.
        if (shared.width() >= std::min(kGrip, title.width()) && shared.height() >= kTitle / 2 &&
            wanted.width() <= screen->geometry().width() &&
            wanted.height() <= screen->geometry().height()) {
            return wanted;
        }
    }
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QRect placed(wanted.topLeft(), wanted.size().boundedTo(area.size()).expandedTo(QSize(1, 1)));
    // For an area whose left edge is 0 and right edge 1919, a window 800 wide at left -2000 moves
    // to max(-2000, -700) = -700, leaving pixels 0..99 visible.
    placed.moveLeft(std::min(std::max(placed.left(), area.left() - placed.width() + kGrip),
                             area.right() - kGrip));
    // The top edge is held between the area's top and kTitle pixels above its bottom.
    placed.moveTop(std::min(std::max(placed.top(), area.top()), area.bottom() - kTitle));
    return placed;
}
