#pragma once

class QMdiArea;
class QMdiSubWindow;
class ITableForm;

// Where table windows live: the main window's MDI area, installed by the main window while it
// exists. The editors put their sub-windows there and tag each with its table window, which is
// how the main window tells a table window from any other child.
class MdiHost {
public:
    // The installed area, or nullptr (headless, or no main window yet).
    static QMdiArea* Area();
    static void SetArea(QMdiArea* area);

    // The table window a sub-window shows; nullptr for other children.
    static ITableForm* TableFormOf(const QMdiSubWindow* window);
    static void SetTableForm(QMdiSubWindow* window, ITableForm* form);
};
