/*
 * Hands out the session's single CopyTableChoice, kept by SessionServices.
 */
#include "shell/CopyTableChoice.h"

CopyTableChoice& CopyTableChoice::Current() {
    return SessionServices::Current().Own<CopyTableChoice>();
}
