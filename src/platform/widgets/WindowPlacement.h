#pragma once

#include <QRect>
#include <QString>
#include <optional>

// Window positions and sizes read back from the settings file, which anyone can edit: a value
// is used only when it could describe a real window, and a window is always put where the user
// can reach it.

// A stored measure in twips: nullopt when the text is no number, not finite, or beyond any
// screen (a size of at most 0, or any measure past 1,000 inches).
std::optional<double> PlausibleTwips(const QString& text, bool isSize);

// `wanted` (a top-level window's frame, in pixels) made to fit on the screens: no larger than the
// screen it is shown on, and moved so that at least a corner of its title bar lies on a screen.
QRect KeepOnScreen(const QRect& wanted);
