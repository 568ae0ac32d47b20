/*
 * Converts between twips and pixels on each axis, using the logical DPI that
 * ScreenProbe::Current() gives for a widget. Twips to pixels is rounded to the nearest integer and
 * saturated, and pixels to twips stays a double.
 */
#include "platform/widgets/Twips.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/ScreenProbe.h"

namespace {

double LogicalDpi(const QWidget* widget, bool xAxis) {
    const ScreenProbe& screen = ScreenProbe::Current();
    return xAxis ? screen.LogicalDpiX(widget) : screen.LogicalDpiY(widget);
}

}  // namespace

// At 96 DPI a pixel is 1440 / 96 = 15 twips, so TwipsToPixelsX(1440) gives 96.
double TwipsPerPixelX(const QWidget* widget) { return 1440.0 / LogicalDpi(widget, true); }
double TwipsPerPixelY(const QWidget* widget) { return 1440.0 / LogicalDpi(widget, false); }

// Pixels of a measure, saturated: a stored value can be anything, a pixel count cannot.
int ToPixels(double pixels) {
    // NaN or infinity gives 0, and anything beyond ±(1 << 24) pixels is clamped to ±16777216
    // before it is rounded.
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
