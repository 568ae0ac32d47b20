#pragma once

#include <QLibrary>

#include "RecordingControl.h"

// The recording double's script, reached through the same loaded library as the control under
// test (RECORDER_LIBRARY names it).
inline RecordingScript& Script() {
    static RecordingScript* script = [] {
        QLibrary library(QStringLiteral(RECORDER_LIBRARY));
        auto fn =
            reinterpret_cast<RecordingScript* (*)()>(library.resolve("RecordingControlScript"));
        return fn ? fn() : nullptr;
    }();
    return *script;
}
