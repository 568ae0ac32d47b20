/*
 * Gives assistive tools a page tab list for each LazyTabBar. Each tab's entry is made on its first
 * request, registered with QAccessible, and its id is kept in tabs_ by index. The destructor
 * deletes those registrations. An entry holds only the bar, through a QPointer, and an index. It
 * reads the caption, place and selection at each call, so it follows the bar without
 * notifications.
 */
#include "platform/widgets/LazyTabBarAccessible.h"

#include <QPointer>
#include <QWindow>

#include "platform/widgets/LazyTabBar.h"

// One tab of the bar, by its place; it reads the bar each time it is asked.
class LazyTabBarAccessible::Tab final : public QAccessibleInterface,
                                        public QAccessibleActionInterface {
public:
    // The index stays fixed. After removals, an entry past the last tab reports itself invalid
    // rather than naming another tab.
    Tab(LazyTabBar* bar, int index) : bar_(bar), index_(index) {}

    // False once the bar is destroyed, since the QPointer then reads null.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    // A tab is no QObject of its own.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? bar_->tabText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect place = bar_->tabRect(index_);
        // tabRect is in the bar's coordinates; tools expect screen coordinates.
        return QRect(bar_->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        s.selected = isValid() && bar_->currentIndex() == index_;
        // A tab scrolled out of view has an empty rectangle and reads as invisible.
        s.invisible = !isValid() || bar_->tabRect(index_).isEmpty();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // Acts as a click does: the signal is emitted, and the owner decides whether the tab
        // becomes current.
        if (name == pressAction() && isValid()) emit bar_->tabBarClicked(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    int Index() const { return index_; }

private:
    QPointer<LazyTabBar> bar_;
    int index_;
};

LazyTabBarAccessible::LazyTabBarAccessible(LazyTabBar* bar)
    : QAccessibleWidget(bar, QAccessible::PageTabList) {}

LazyTabBarAccessible::~LazyTabBarAccessible() {
    // The entries were registered with QAccessible, so they are deleted through it by id.
    for (const QAccessible::Id id : std::as_const(tabs_))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* LazyTabBarAccessible::Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("LazyTabBar")) {
        // The class name is checked first; the cast then makes sure the object really is a bar.
        if (auto* bar = qobject_cast<LazyTabBar*>(object)) return new LazyTabBarAccessible(bar);
    }
    return nullptr;
}

LazyTabBar* LazyTabBarAccessible::Bar() const { return static_cast<LazyTabBar*>(widget()); }

int LazyTabBarAccessible::childCount() const { return Bar()->count(); }

QAccessibleInterface* LazyTabBarAccessible::child(int index) const {
    if (index < 0 || index >= Bar()->count()) return nullptr;
    // A cached entry is reused, so asking twice for one index gives the same interface.
    if (const auto known = tabs_.constFind(index); known != tabs_.constEnd()) {
        return QAccessible::accessibleInterface(*known);
    }
    auto* tab = new Tab(Bar(), index);
    tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
}

int LazyTabBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || child->role() != QAccessible::PageTab || child->parent() != this) return -1;
    // The role and parent checks above keep this cast to entries that this bar made.
    return static_cast<const Tab*>(child)->Index();
}

QAccessibleInterface* LazyTabBarAccessible::childAt(int x, int y) const {
    // The point arrives in screen coordinates. A point beside the tabs, or over the scroll
    // buttons, gives -1 and so no child.
    const int index = Bar()->tabAt(Bar()->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
}
