#pragma once

#include <QPushButton>
#include <QString>
#include <QTimer>
#include <optional>

#include "compile/windows/frmCompiler.h"

// The end of a compile window's run, as a test sees it through the window's controls.

// Whether the run is over, asked from the event loop, while the window stays: the run goes in
// the window's one-shot timer (Timer1) and turns no event loop, so a timer no longer armed means
// a run that has ended (or never started, when no control could be made).
inline bool CompileRunOver(const frmCompiler& window) {
    const auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    return timer && !timer->isActive();
}

// Clicks OK as a user waiting for the end would: OK closes the window once the run is over and
// does nothing before. What the status box showed as it closed, or nullopt while it stays.
inline std::optional<QString> CloseWhenOver(frmCompiler& window) {
    const QString status = window.StatusText();
    window.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    if (window.isVisible()) return std::nullopt;
    return status;
}
