#pragma once

#include <QString>

// One entry of the component library (VORN.DEV): a device type and the names of its sides.
class CComponent {
public:
    QString ComponentName;
    QString Side1;
    QString Side2;
    QString Description;
};
