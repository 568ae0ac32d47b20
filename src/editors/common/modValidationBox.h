#pragma once

#include <QString>
#include <cstdint>

class CFieldDef;

// Shows a check's refusal at once, as a window that asked for the check tells it: the box that
// TellValidationError describes.
void ShowValidationError(int32_t code, const CFieldDef* fieldDef = nullptr,
                         const QString& cause = QString());
