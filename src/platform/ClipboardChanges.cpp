/*
 * Gives the session's one instance, owned by SessionServices.
 */
#include "platform/ClipboardChanges.h"

#include "platform/SessionServices.h"

ClipboardChanges& ClipboardChanges::Current() {
    return SessionServices::Current().Own<ClipboardChanges>();
}
