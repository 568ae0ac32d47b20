#pragma once

class QWidget;

// Window sizes and positions are stored and specified in twips (1/1440 inch). A pixel is
// 1440 / logical DPI twips on each axis, read from the screen a widget is on (the primary
// screen when there is no widget).
double TwipsPerPixelX(const QWidget* widget = nullptr);
double TwipsPerPixelY(const QWidget* widget = nullptr);

int TwipsToPixelsX(double twips, const QWidget* widget = nullptr);
int TwipsToPixelsY(double twips, const QWidget* widget = nullptr);
double PixelsToTwipsX(int pixels, const QWidget* widget = nullptr);
double PixelsToTwipsY(int pixels, const QWidget* widget = nullptr);

// Test seam: a fixed logical DPI for both axes (0 restores the screen's).
void SetTwipsDpiOverride(double dpiX, double dpiY);
