/*
 * Builds the main window's central widget as one column: Picture1 at zero height, a top edge
 * strip, a row of left edge, MDI area and right edge, and the netlist bar holding the tab strip.
 * Each 1-pixel edge line is kept in `lines_` under its object name, so the later methods look
 * lines up by name rather than holding separate pointers. SizeNetlistTabs sets the tab height that
 * LayoutEdges and ApplyEdges then read through the strip's size hint, so it should run before
 * them. ApplyEdges sets the bar's height and the lines' visibility and colour from the document
 * state, and SetBackColorRole recolours the area behind the child windows.
 */
#include "shell/MainWindowFrame.h"

#include <QApplication>
#include <QFrame>
#include <QMainWindow>
#include <QMdiArea>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/widgets/LazyTabBar.h"
#include "platform/widgets/Twips.h"
#include "shell/DocumentCommandState.h"

namespace {

// Returns a plain 1-pixel line, vertical or horizontal by the flag; the parent widget owns it.
QFrame* MakeLine(QWidget* parent, const QString& name, bool vertical) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    return line;
}

}  // namespace

MainWindowFrame::MainWindowFrame(QMainWindow& window, QObject& filter) {
    auto* centre = new QWidget(&window);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    picture1_ = new QWidget(centre);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    // At zero height Picture1 takes no room in the column, yet the event filter still watches it.
    picture1_->setFixedHeight(0);
    picture1_->installEventFilter(&filter);
    column->addWidget(picture1_);

    topEdge_ = new QWidget(centre);
    topEdge_->setObjectName(QStringLiteral("TopEdge"));
    // TopLine1 to TopLine3 are horizontal and TopLine4 is vertical; LayoutEdges places it at the
    // strip's right end.
    for (int i = 1; i <= 4; ++i) {
        lines_.insert(QStringLiteral("TopLine%1").arg(i),
                      MakeLine(topEdge_, QStringLiteral("TopLine%1").arg(i), i == 4));
    }
    column->addWidget(topEdge_);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    leftEdge_ = new QWidget(centre);
    leftEdge_->setObjectName(QStringLiteral("LeftEdge"));
    rightEdge_ = new QWidget(centre);
    rightEdge_->setObjectName(QStringLiteral("RightEdge"));
    for (int i = 1; i <= 2; ++i) {
        lines_.insert(QStringLiteral("LeftLine%1").arg(i),
                      MakeLine(leftEdge_, QStringLiteral("LeftLine%1").arg(i), true));
        lines_.insert(QStringLiteral("RightLine%1").arg(i),
                      MakeLine(rightEdge_, QStringLiteral("RightLine%1").arg(i), true));
    }
    mdi_ = new QMdiArea(centre);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->viewport()->installEventFilter(&filter);
    middle->addWidget(leftEdge_);
    // The stretch of 1 gives the MDI area all the width left between the two edge strips, which
    // LayoutEdges fixes at 2 pixels each.
    middle->addWidget(mdi_, 1);
    middle->addWidget(rightEdge_);
    column->addLayout(middle, 1);

    netlistToolbar_ = new QWidget(centre);
    netlistToolbar_->setObjectName(QStringLiteral("NetlistToolbar"));
    netlistToolbar_->installEventFilter(&filter);
    tabStrip_ = new LazyTabBar(netlistToolbar_);
    tabStrip_->setObjectName(QStringLiteral("TabStrip"));
    tabStrip_->installEventFilter(&filter);
    tabStrip_->setVisible(false);
    // Only BottomLine2 is vertical; it is the short mark that LayoutEdges places just below the
    // tabs.
    for (int i = 1; i <= 3; ++i) {
        lines_.insert(QStringLiteral("BottomLine%1").arg(i),
                      MakeLine(netlistToolbar_, QStringLiteral("BottomLine%1").arg(i), i == 2));
    }
    for (int i = 1; i <= 4; ++i) {
        lines_.insert(QStringLiteral("TabSideLine%1").arg(i),
                      MakeLine(netlistToolbar_, QStringLiteral("TabSideLine%1").arg(i), true));
    }
    // Two pixels is the collapsed bar, the same height ApplyEdges sets when the full-height bar is
    // not asked for.
    netlistToolbar_->setFixedHeight(2);
    column->addWidget(netlistToolbar_);

    window.setCentralWidget(centre);
    SetBackColorRole(QStringLiteral("InactiveTitleBar"));
}

// Example: at 15 twips per pixel the factor is 0.45, the value 6.75, and the minimum height
// qRound(13.5) = 14; at 12 twips the factor is 0.55, giving qRound(13.2) = 13.
void MainWindowFrame::SizeNetlistTabs() {
    const double ty = TwipsPerPixelY(netlistToolbar_);
    const double factor = ty <= 12 ? 0.55 : 0.45;
    const double value = ty * factor;
    // The tab height follows from the value in pixels; both tab states take it.
    tabStrip_->setTabMinimumHeight(qRound(value * 2));
}

void MainWindowFrame::LayoutEdges() {
    topEdge_->setFixedHeight(5);
    leftEdge_->setFixedWidth(2);
    rightEdge_->setFixedWidth(2);
    const int w = netlistToolbar_->width();
    const int tabHeight = tabStrip_->sizeHint().height();
    // The strip starts 3 pixels in and leaves 4 on the right, so a 100-pixel bar gives a 93-pixel
    // strip; on a narrower bar the max keeps the width from going below zero.
    tabStrip_->setGeometry(3, 1, std::max(0, w - 7), tabHeight);
    // A name with no line is skipped, and every vertical line is at least 1 pixel tall, even when
    // y2 is not below y1.
    auto vertical = [this](const char* name, int x, int y1, int y2) {
        if (QFrame* line = lines_.value(QString::fromLatin1(name))) {
            line->setGeometry(x, y1, 1, std::max(1, y2 - y1));
        }
    };
    vertical("TabSideLine1", 0, 0, tabHeight + 3);
    vertical("TabSideLine2", 1, 0, tabHeight + 2);
    vertical("TabSideLine3", w - 2, 0, tabHeight + 3);
    vertical("TabSideLine4", w - 1, 0, tabHeight + 3);
    vertical("BottomLine2", 2, tabHeight + 3, tabHeight + 4);
    if (QFrame* line = lines_.value(QStringLiteral("BottomLine1"))) line->setGeometry(0, 0, w, 1);
    if (QFrame* line = lines_.value(QStringLiteral("BottomLine3"))) line->setGeometry(0, 1, w, 1);
    if (QFrame* line = lines_.value(QStringLiteral("TopLine4"))) {
        line->setGeometry(topEdge_->width() - 1, 0, 1, 5);
    }
    for (int i = 1; i <= 3; ++i) {
        if (QFrame* line = lines_.value(QStringLiteral("TopLine%1").arg(i))) {
            line->setGeometry(0, i, topEdge_->width(), 1);
        }
    }
}

void MainWindowFrame::ApplyEdges(const DocumentCommandState& d) {
    if (d.netlistBarFullHeight) {
        netlistToolbar_->setVisible(false);
        // The full bar is the tab height plus 4, room for the strip at y = 1 and the lines below
        // it.
        netlistToolbar_->setFixedHeight(tabStrip_->sizeHint().height() + 4);
        netlistToolbar_->setVisible(true);
    } else {
        netlistToolbar_->setFixedHeight(2);
    }
    // Each of these names is inserted by the constructor, so the lookups find a line.
    lines_.value(QStringLiteral("TabSideLine2"))->setVisible(d.tabSideLinesShown);
    lines_.value(QStringLiteral("TabSideLine3"))->setVisible(d.tabSideLinesShown);
    lines_.value(QStringLiteral("BottomLine3"))->setVisible(d.bottomLine3Shown);
    const QColor edge = d.edgeLineColor == CommandColor::Black
                            ? QColor(Qt::black)
                            : QApplication::palette().color(QPalette::Button);
    for (const char* name : {"BottomLine1", "RightLine1"}) {
        QFrame* line = lines_.value(QString::fromLatin1(name));
        QPalette palette = line->palette();
        palette.setColor(QPalette::WindowText, edge);
        line->setPalette(palette);
    }
}

void MainWindowFrame::SetBackColorRole(const QString& role) {
    backRole_ = role;
    const QPalette palette = QApplication::palette();
    // Only the exact role "Window" gives the active Base colour; any other role, the constructor's
    // "InactiveTitleBar" among them, gives the inactive Mid colour.
    const QColor colour = role == QLatin1String("Window")
                              ? palette.color(QPalette::Active, QPalette::Base)
                              : palette.color(QPalette::Inactive, QPalette::Mid);
    mdi_->setBackground(colour);
}
