#include "platform/widgets/ScrollingMenuStyle.h"

#include <QApplication>
#include <QMenu>
#include <QStyleFactory>
#include <memory>

ScrollingMenuStyle::ScrollingMenuStyle(QStyle* base) : QProxyStyle(base) {}

void ScrollingMenuStyle::Apply(QMenu& menu) {
    // A base of the style the application uses, so that the menu looks like every other one.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    auto* style = new ScrollingMenuStyle(base);
    style->setParent(&menu);
    menu.setStyle(style);
    // The keys can make an item out of view the active one (Up with none active goes to the
    // last): the menu scrolls to it, so that the user sees what Enter will choose.
    QMenu* watched = &menu;
    auto scrolling = std::make_shared<bool>(false);  // making it active tells of it again
    QObject::connect(watched, &QMenu::hovered, watched, [watched, scrolling](QAction* action) {
        if (*scrolling || watched->activeAction() != action) return;
        if (watched->rect().contains(watched->actionGeometry(action))) return;
        *scrolling = true;
        watched->setActiveAction(action);
        *scrolling = false;
    });
}

int ScrollingMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returnData) const {
    if (hint == QStyle::SH_Menu_Scrollable) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
