#include "platform/widgets/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/SessionServices.h"

namespace {

// The session's DPI in place of the screen's (tests); 0: the screen's.
struct DpiOverride {
    double x = 0;
    double y = 0;
};

QScreen* ScreenOf(const QWidget* widget) {
    if (widget && widget->screen()) return widget->screen();
    return QGuiApplication::primaryScreen();
}

double LogicalDpi(const QWidget* widget, bool xAxis) {
    const DpiOverride& dpi = SessionServices::Current().Own<DpiOverride>();
    const double override = xAxis ? dpi.x : dpi.y;
    if (override > 0) return override;
    QScreen* screen = ScreenOf(widget);
    const double logical =
        screen ? (xAxis ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
    return logical > 0 ? logical : 96.0;
}

}  // namespace

double TwipsPerPixelX(const QWidget* widget) { return 1440.0 / LogicalDpi(widget, true); }
double TwipsPerPixelY(const QWidget* widget) { return 1440.0 / LogicalDpi(widget, false); }

// Pixels of a measure, saturated: a stored value can be anything, a pixel count cannot.
int ToPixels(double pixels) {
    constexpr double kLimit = 1 << 24;
    if (!std::isfinite(pixels)) return 0;
    return static_cast<int>(std::lround(std::clamp(pixels, -kLimit, kLimit)));
}

int TwipsToPixelsX(double twips, const QWidget* widget) {
    return ToPixels(twips / TwipsPerPixelX(widget));
}
int TwipsToPixelsY(double twips, const QWidget* widget) {
    return ToPixels(twips / TwipsPerPixelY(widget));
}
double PixelsToTwipsX(int pixels, const QWidget* widget) { return pixels * TwipsPerPixelX(widget); }
double PixelsToTwipsY(int pixels, const QWidget* widget) { return pixels * TwipsPerPixelY(widget); }

void SetTwipsDpiOverride(double dpiX, double dpiY) {
    DpiOverride& dpi = SessionServices::Current().Own<DpiOverride>();
    dpi.x = dpiX;
    dpi.y = dpiY;
}
