#pragma once

class QWidget;

// Window sizes and positions are stored and specified in twips (1/1440 inch). A pixel is
// 1440 / logical DPI twips on each axis, as the installed ScreenProbe tells it for the screen a
// widget is on.
double TwipsPerPixelX(const QWidget* widget = nullptr);
double TwipsPerPixelY(const QWidget* widget = nullptr);

int TwipsToPixelsX(double twips, const QWidget* widget = nullptr);
int TwipsToPixelsY(double twips, const QWidget* widget = nullptr);
double PixelsToTwipsX(int pixels, const QWidget* widget = nullptr);
double PixelsToTwipsY(int pixels, const QWidget* widget = nullptr);
