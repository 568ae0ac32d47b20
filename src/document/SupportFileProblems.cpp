/*
 * Answers the SupportFileProblems that the current session's SessionServices keeps as its own.
 */
#include "document/SupportFileProblems.h"

#include "platform/SessionServices.h"

SupportFileProblems& SupportFileProblems::Current() {
    return SessionServices::Current().Own<SupportFileProblems>();
}
