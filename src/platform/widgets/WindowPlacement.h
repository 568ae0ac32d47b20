#pragma once

#include <QRect>
#include <QString>
#include <optional>

// Window positions and sizes read back from the settings file, which anyone can edit: a value
// is used only when it could describe a real window, and a window is always put where the user
// can reach it.

// The keys of a window's placement in its own section of the program's settings: measures in
// twips, the state 0 normal, 1 minimized, 2 maximized.
namespace WindowPlacementKeys {
inline const QString kState = QStringLiteral("Window State");
inline const QString kLeft = QStringLiteral("Form Left");
inline const QString kTop = QStringLiteral("Form Top");
inline const QString kWidth = QStringLiteral("Form Width");
inline const QString kHeight = QStringLiteral("Form Height");
}  // namespace WindowPlacementKeys

// A stored measure in twips: nullopt when the text is no number, not finite, or beyond any
// screen (a size of at most 0, or any measure past 1,000 inches).
std::optional<double> PlausibleTwips(const QString& text, bool isSize);

// `wanted` (a top-level window's frame, in pixels) made to fit on the screens: no larger than the
// screen it is shown on, and moved so that at least a corner of its title bar lies on a screen.
QRect KeepOnScreen(const QRect& wanted);
