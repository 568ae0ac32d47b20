#pragma once

#include "platform/Failure.h"

// The document layer's name for the one failure value: a failure of reading or writing a
// document or PID file, with the step that failed and why in the user's words. Its readers throw
// it inside their descent; the border of each operation catches it and returns it or turns it
// into its message and result code.
using DocumentFormatError = Failure;
