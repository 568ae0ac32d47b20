#pragma once

#include <Qt>

#include "platform/KeyDownDecision.h"

class ITableForm;

// The keys every table window shares, first on every key: Enter moves on as Tab does (Shift+Enter
// as Shift+Tab), and the 4 of the main keyboard marks the document modified.
KeyDownDecision TableFormKeyDown(ITableForm& form, int key, Qt::KeyboardModifiers shift);
