#pragma once

#include "model/SystemFolders.h"

// The session's system folders, as the system gives them to this user now (the program's folder
// in each). Asked once when the session is made (SessionObjects).
SystemFolders FindSystemFolders();
