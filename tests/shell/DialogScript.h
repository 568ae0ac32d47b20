#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `act` on the next dialog of type D to show (a modal dialog blocks the test's call until
// it closes). Answers the timer that waits for it, which goes once the dialog came: a test
// whose dialog may not come deletes it, so that it neither outlives the test nor acts on the
// next test's dialog.
template <class D>
QTimer* OnDialog(std::function<void(D&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<D*>(widget);
            if (!dialog || !dialog->isVisible()) continue;
            timer->stop();
            timer->deleteLater();
            act(*dialog);
            return;
        }
    });
    timer->start();
    return timer;
}

// The child of `parent` with that objectName; a missing one fails the test.
template <class T = QWidget>
T* Child(const QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(child) << name;
    return child;
}

// Shows a dialog without blocking (the test drives it), as the active window.
inline void ShowActive(QWidget* dialog) {
    dialog->show();
    QApplication::setActiveWindow(dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
}

// Clicks tab `index` of the dialog's tab control "tabSetup".
inline void ClickTab(const QWidget* dialog, int index) {
    QTabBar* bar = Child<QTabWidget>(dialog, "tabSetup")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}
