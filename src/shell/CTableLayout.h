#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

#include "editors/common/IFormLayout.h"
#include "platform/SettingsStore.h"

class QMainWindow;
class QTableView;
class QToolBar;
class QWidget;

// The layout of the table windows: restored from the settings store at load (one section per
// window caption), saved at unload, and the grid fitted on resize. VORN.DEF in the program folder
// holds the default rectangles of the fifteen windows as fractions of the main window's size. All
// sizes and positions are in twips; positions are relative to the MDI area, main-window sizes are
// the main window's outer size.
class CTableLayout final : public IFormLayout {
public:
    CTableLayout(QMainWindow& mainWindow, QToolBar& mainToolbar);

    void LoadFormSettings(ITableForm& form) override;
    void FitGridToForm(ITableForm& form, bool resize) override;
    void SaveFormSettings(ITableForm& form) override;
    // From HoldSaves to its WriteHeldSaves, the layouts saved are gathered, and the last
    // WriteHeldSaves writes them (and `more`) in one write of the settings file: windows closed
    // together (Exit, Close) wait for the disk once, not once a window. Holds nest.
    void HoldSaves() { ++holds_; }
    void WriteHeldSaves(const QList<SettingsStore::Setting>& more = {});

    // VORN.DEF into the window sections ("Form Left/Top/Width/Height" of MAIN's fifteen windows).
    void LoadTableDefaults();
    // The present rectangles of MAIN's fifteen windows into VORN.DEF.
    void SaveTableDefaults();

    // The size a window gets when it has no layout and VORN.DEF gives none.
    static constexpr double kDefaultWidth = 7800;
    static constexpr double kDefaultHeight = 5400;

private:
    // The window's frame (its MDI sub-window, or the window itself when it stands alone);
    // nullptr while it is not loaded.
    static QWidget* FrameOf(ITableForm& form);
    static QTableView* GridOf(ITableForm& form);
    // The grid's top inside the frame, in twips (0 without a grid).
    static double GridTop(QWidget* frame, QTableView* grid);
    double MainWidth() const;
    double MainHeight() const;
    // The rectangle stored for a window section, when complete.
    static std::optional<QRectF> StoredRect(const QString& section);
    // A loaded window's rectangle; any other window reports the rectangle stored for it.
    static QRectF PresentRect(ITableForm* form, int tableIndex);

    QMainWindow& main_;
    QToolBar& toolbar_;
    int holds_ = 0;
    QList<SettingsStore::Setting> held_;
};
