#pragma once

#include <QAccessibleWidget>
#include <QHash>

class LazyTabBar;

// What assistive tools read of a LazyTabBar, as they read a QTabBar: a list of page tabs, each
// named by its caption, the current one selected, each pressed as a click on it. A tab's entry
// is made when a tool first asks for it.
class LazyTabBarAccessible final : public QAccessibleWidget {
public:
    explicit LazyTabBarAccessible(LazyTabBar* bar);
    ~LazyTabBarAccessible() override;

    // Makes the interface for every LazyTabBar; installed once, by the first bar.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    class Tab;

    LazyTabBar* Bar() const;

    mutable QHash<int, QAccessible::Id> tabs_;
};
