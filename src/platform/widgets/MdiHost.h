#pragma once

#include "platform/SessionServices.h"

class QMdiArea;

// Where table windows live: the MDI area of the installed host (the main window's). The editors
// put their sub-windows there (and tag each with its table window: TableFormOfChild).
class MdiHost : public CurrentService<MdiHost> {
public:
    virtual ~MdiHost() = default;
    virtual QMdiArea* MdiArea() const = 0;

    // The installed host's area, or nullptr (headless, or no main window yet).
    static QMdiArea* Area();
};
