#pragma once

#include "platform/SessionServices.h"

class QMdiArea;
class QMdiSubWindow;
class ITableForm;

// Where table windows live: the MDI area of the installed host (the main window's). The editors
// put their sub-windows there and tag each with its table window, which is how the main window
// tells a table window from any other child.
class MdiHost : public CurrentService<MdiHost> {
public:
    virtual ~MdiHost() = default;
    virtual QMdiArea* MdiArea() const = 0;

    // The installed host's area, or nullptr (headless, or no main window yet).
    static QMdiArea* Area();

    // The table window a sub-window shows; nullptr for other children.
    static ITableForm* TableFormOf(const QMdiSubWindow* window);
    static void SetTableForm(QMdiSubWindow* window, ITableForm* form);
};
