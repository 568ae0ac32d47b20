#pragma once

#include <Qt>

#include "platform/KeyDownDecision.h"

class ITableForm;

// The keys every table window shares, first on every key: Enter moves on as Tab does (Shift+Enter
// as Shift+Tab). A key marks nothing: the document is marked by what a table stores.
KeyDownDecision TableFormKeyDown(ITableForm& form, int key, Qt::KeyboardModifiers shift);
