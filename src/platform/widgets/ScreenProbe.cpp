/*
 * Supplies the real screen as the ScreenProbe used when none is installed. Dots per inch come from
 * the widget's screen, or from the primary screen without one, and a screen that reports 0 counts
 * as 96. Colour depth comes from the widget, or is 32 without one.
 */
#include "platform/widgets/ScreenProbe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The primary screen stands in when there is no widget or the widget has no screen yet, and it can
// itself be null.
QScreen* ScreenOf(const QWidget* widget) {
    if (widget && widget->screen()) return widget->screen();
    return QGuiApplication::primaryScreen();
}

// A screen that tells nothing is taken as 96 dots per inch.
double Dpi(double logical) { return logical > 0 ? logical : 96.0; }

class RealScreen final : public ScreenProbe {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::PlatformWidgets;
    double LogicalDpiX(const QWidget* widget) const override {
        QScreen* screen = ScreenOf(widget);
        return Dpi(screen ? screen->logicalDotsPerInchX() : 0);
    }
    double LogicalDpiY(const QWidget* widget) const override {
        QScreen* screen = ScreenOf(widget);
        return Dpi(screen ? screen->logicalDotsPerInchY() : 0);
    }
    int ColorDepth(const QWidget* widget) const override { return widget ? widget->depth() : 32; }
};

}  // namespace

// Without an installed probe, the current SessionServices makes and owns a RealScreen to answer.
template <>
ScreenProbe& CurrentService<ScreenProbe>::StandIn() {
    return SessionServices::Current().Own<RealScreen>();
}
