/*
 * Fakes screen DPI and color depth while in scope. Each override answers its fixed figure, or
 * falls back to the screen probe that was current at construction. The installed_ member makes
 * this object the current probe for its lifetime.
 */
#pragma once

#include "platform/widgets/ScreenProbe.h"

// Fixed screen figures, installed for the guard's lifetime; a figure given as 0 is the screen's
// own.
class ScopedScreen final : public ScreenProbe {
public:
    ScopedScreen(double dpiX, double dpiY, int colorDepth = 0)
        : dpiX_(dpiX), dpiY_(dpiY), colorDepth_(colorDepth), real_(ScreenProbe::Current()) {}
    // Not copyable, because the installed service refers to this very object.
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;

    double LogicalDpiX(const QWidget* widget) const override {
        return dpiX_ > 0 ? dpiX_ : real_.LogicalDpiX(widget);
    }
    double LogicalDpiY(const QWidget* widget) const override {
        return dpiY_ > 0 ? dpiY_ : real_.LogicalDpiY(widget);
    }
    int ColorDepth(const QWidget* widget) const override {
        return colorDepth_ > 0 ? colorDepth_ : real_.ColorDepth(widget);
    }

private:
    double dpiX_;
    double dpiY_;
    int colorDepth_;
    // Members initialize in declaration order, so this is bound before installed_ installs this
    // object and refers to the earlier probe, not to itself.
    ScreenProbe& real_;
    ScopedService<ScreenProbe> installed_{this};
};
