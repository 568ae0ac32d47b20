#pragma once

#include <QHash>
#include <QString>

class LazyTabBar;
class QFrame;
class QMainWindow;
class QMdiArea;
class QObject;
class QWidget;
struct DocumentCommandState;

// The main window's centre: the MDI area between its edge lines, the netlist bar below it
// holding the tab strip, and the empty strip above (Picture1). It lays its edges out and shows
// them as the open or closed document asks.
class MainWindowFrame final {
public:
    // Builds the centre into `window`; `filter` watches the MDI area's background, Picture1,
    // the netlist bar and the tab strip.
    MainWindowFrame(QMainWindow& window, QObject& filter);
    MainWindowFrame(const MainWindowFrame&) = delete;
    MainWindowFrame& operator=(const MainWindowFrame&) = delete;

    QMdiArea* MdiArea() const { return mdi_; }
    LazyTabBar* TabStrip() const { return tabStrip_; }
    QWidget* NetlistToolbar() const { return netlistToolbar_; }
    QWidget* Picture() const { return picture1_; }

    // The tab height from the screen's twips.
    void SizeNetlistTabs();
    // The edge lines and the tab strip at the netlist bar's present width.
    void LayoutEdges();
    // The netlist bar's height and the edge lines' visibility and colour.
    void ApplyEdges(const DocumentCommandState& d);
    // The background behind the child windows: "Window" (a document is open) or
    // "InactiveTitleBar".
    void SetBackColorRole(const QString& role);
    QString BackColorRole() const { return backRole_; }

private:
    QMdiArea* mdi_ = nullptr;
    QWidget* picture1_ = nullptr;
    QWidget* topEdge_ = nullptr;
    QWidget* leftEdge_ = nullptr;
    QWidget* rightEdge_ = nullptr;
    QWidget* netlistToolbar_ = nullptr;
    LazyTabBar* tabStrip_ = nullptr;
    QHash<QString, QFrame*> lines_;
    QString backRole_;
};
