#pragma once

#include <QtGlobal>

// The wait after failed privilege logins: a second after the first failure, doubling with each
// further one up to a minute, counted from the last failure. The count and the time of the
// last failure are kept in the user's settings, so closing the login or restarting the program
// does not end the wait. The user can delete them like any of their own settings: the wait
// slows guessing at the keyboard, it does not stop someone who edits their settings file.
class LoginThrottle {
public:
    // The wait that `failures` failed logins in a row impose (0 for none).
    static int DelayMs(int failures);
    // Failed logins since the last accepted one.
    static int Failures();
    // Milliseconds until the next attempt may be made; 0 when it may be made now.
    static qint64 RemainingMs();
    static void RecordFailure();
    // An accepted login starts the count again.
    static void RecordSuccess();
};
