#pragma once

#include <QString>

#include "platform/Prompter.h"

// Why the document refused to rename or delete a netlist, in the words the user is shown (and
// the box's icon); empty when it made the change.
struct NetlistRefusal {
    QString text;
    MsgIcon icon = MsgIcon::None;

    explicit operator bool() const { return !text.isEmpty(); }
};
