#pragma once

#include <QString>
#include <cstdint>

// One step of a macro of the macro library (VORN.MAC).
class CMacro {
public:
    QString MacroName;
    int16_t Sequence = 0;
    QString Command;
    QString Parameter;
};
