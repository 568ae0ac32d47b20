#pragma once

#include <type_traits>
#include <utility>

#include "platform/widgets/GridEvents.h"

// How a grid raises its notifications: to the window's GridEvents, if any, and busy while one
// runs, so that events an event loop delivers meanwhile (a dialog opened by a check, DoEvents)
// cannot re-enter the grid.
class GridNotifier {
public:
    void SetEvents(GridEvents* events) { events_ = events; }
    GridEvents* Events() const { return events_; }
    // True while a notification runs.
    bool Busy() const { return busy_ > 0; }

    // Runs `call` on the handler, busy meanwhile. Without a handler nothing runs, and a question
    // answers its default (GridDecision: go ahead).
    template <class Call>
    auto Raise(Call&& call) -> decltype(call(std::declval<GridEvents&>())) {
        using Answer = decltype(call(std::declval<GridEvents&>()));
        const BusyScope busy(*this);
        if constexpr (std::is_void_v<Answer>) {
            if (events_) call(*events_);
        } else {
            return events_ ? call(*events_) : Answer();
        }
    }

private:
    class BusyScope {
    public:
        explicit BusyScope(GridNotifier& notifier) : notifier_(notifier) { ++notifier_.busy_; }
        ~BusyScope() { --notifier_.busy_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        GridNotifier& notifier_;
    };

    GridEvents* events_ = nullptr;
    int busy_ = 0;
};
