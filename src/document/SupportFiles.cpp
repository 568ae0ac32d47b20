/*
 * Answers the SupportFiles that the current session's SessionServices keeps as its own.
 */
#include "document/SupportFiles.h"

SupportFiles& SupportFiles::Current() { return SessionServices::Current().Own<SupportFiles>(); }
