#pragma once

#include <QString>

// The program's release, as its windows and reports show it: "Release:  1j".
QString GetReleaseText();
