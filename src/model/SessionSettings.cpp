/*
 * Gives the current session's own settings, which its session services keep.
 */
#include "model/SessionSettings.h"

#include "platform/SessionServices.h"

SessionSettings& SessionSettings::Current() {
    return SessionServices::Current().Own<SessionSettings>();
}
