#pragma once

// The name of the program's own folder inside the folders the system gives the user (settings,
// cache, runtime files) and the administrator (/etc/xdg): the one spelling of it, for the program,
// the compiler library's registration and the build (the administrator's settings file).
inline constexpr char kProgramFolderName[] = "VORN-QEX";
