#pragma once

#include "platform/BusyPointer.h"

// The hourglass as the application's override cursor.
class QtBusyPointer final : public BusyPointer {
public:
    void Show() override;
    void Hide() override;
};
