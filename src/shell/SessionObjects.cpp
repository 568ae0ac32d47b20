/*
 * Returns the SessionObjects owned by the current session's SessionServices.
 */
#include "shell/SessionObjects.h"

SessionObjects& SessionObjects::Current() {
    return SessionServices::Current().Own<SessionObjects>();
}
