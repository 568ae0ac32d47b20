/*
 * Answers the session's one shared state, made on first call.
 */
#include "editors/common/TableWindowState.h"

#include "platform/SessionServices.h"

TableWindowState& TableWindowState::Current() {
    return SessionServices::Current().Own<TableWindowState>();
}
