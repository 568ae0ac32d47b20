#pragma once

#include "model/IReportForm.h"

// A report object without a layout; it only remembers whether it was unloaded.
class HeadlessReportForm : public IReportForm {
public:
    bool Unloaded = false;
    void Unload() override { Unloaded = true; }
};
