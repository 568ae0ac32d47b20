#pragma once

// Setup shared by the harnesses that drive the data model: the program folder with the support
// files, the headless table windows a real open has, and one Qt application object.

#include <QCoreApplication>
#include <cstdlib>

#include "model/FormFactories.h"

namespace fuzz {

inline void StartModel() {
    setenv("VORN_PROGRAM_DIR", VORN_BIN_DIR, 0);
    FormFactories::UseHeadlessForms();
    static int argc = 1;
    static char name[] = "vorn-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

}  // namespace fuzz
