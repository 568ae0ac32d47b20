#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Runs the event loop until no queued step is left: a queued call or a posted event, also one
// that a step queues in turn. Each round queues a marker behind what is queued and runs events
// until the marker has run; the first round in which the marker was the only step ends the wait.
inline void RunQueuedSteps() {
    struct StepCounter : QObject {
        int steps = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MetaCall || event->type() >= QEvent::User) ++steps;
            return false;
        }
    } counter;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(&counter);
    // A step that queues itself again for ever would hold the wait: that many rounds end it.
    constexpr int kMostRounds = 1000;
    for (int round = 0; round < kMostRounds; ++round) {
        bool markerRan = false;
        const int before = counter.steps;
        QMetaObject::invokeMethod(
            app, [&markerRan] { markerRan = true; }, Qt::QueuedConnection);
        while (!markerRan) QCoreApplication::processEvents();
        if (counter.steps - before == 1) break;
    }
    app->removeEventFilter(&counter);
}
