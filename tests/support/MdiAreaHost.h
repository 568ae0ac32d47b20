#pragma once

#include <QMdiArea>

#include "platform/widgets/MdiHost.h"

// A bare MDI area as the table windows' host, installed for the object's lifetime: tests and
// benchmarks of table windows without the main window.
class MdiAreaHost final : public MdiHost {
public:
    explicit MdiAreaHost(QMdiArea* area) : area_(area) {}
    MdiAreaHost(const MdiAreaHost&) = delete;
    MdiAreaHost& operator=(const MdiAreaHost&) = delete;

    QMdiArea* MdiArea() const override { return area_; }

private:
    QMdiArea* area_;
    ScopedService<MdiHost> installed_{this};
};
