#pragma once

#include "TestEnv.h"
#include "platform/SystemPath.h"

namespace TestEnv {
// A fresh empty folder (NewTempDir), as the path the tests hand to the program.
inline SystemPath NewTempFolder() { return SystemPath(NewTempDir()); }
}  // namespace TestEnv
