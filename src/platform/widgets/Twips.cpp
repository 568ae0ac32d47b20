#include "platform/widgets/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

double g_dpiX = 0;
double g_dpiY = 0;

QScreen* ScreenOf(const QWidget* widget) {
    if (widget && widget->screen()) return widget->screen();
    return QGuiApplication::primaryScreen();
}

double LogicalDpi(const QWidget* widget, bool xAxis) {
    double override = xAxis ? g_dpiX : g_dpiY;
    if (override > 0) return override;
    QScreen* screen = ScreenOf(widget);
    double dpi =
        screen ? (xAxis ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
    return dpi > 0 ? dpi : 96.0;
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
    g_dpiX = dpiX;
    g_dpiY = dpiY;
}
