#pragma once

#include "platform/SessionServices.h"

class QWidget;

// What the screen says of itself: its logical dots per inch on each axis and its colour depth,
// for the screen a widget is on (the primary screen when there is no widget). The real screen
// answers until another probe is installed (tests install fixed figures).
class ScreenProbe : public CurrentService<ScreenProbe> {
public:
    virtual ~ScreenProbe() = default;
    virtual double LogicalDpiX(const QWidget* widget) const = 0;
    virtual double LogicalDpiY(const QWidget* widget) const = 0;
    // Bits per pixel of the surface `widget` draws on.
    virtual int ColorDepth(const QWidget* widget) const = 0;
};
template <>
ScreenProbe& CurrentService<ScreenProbe>::StandIn();
