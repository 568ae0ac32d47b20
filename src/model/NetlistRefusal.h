#pragma once

#include <QString>
#include <utility>

#include "platform/Prompter.h"

// Why the document refused to rename or delete a netlist (or rename a code block), in the words the
// user is shown (and the box's icon); empty when it made the change.
struct NetlistRefusal {
    NetlistRefusal() = default;
    NetlistRefusal(QString text, MsgIcon icon = MsgIcon::None, QString title = {})
        : text(std::move(text)), icon(icon), title(std::move(title)) {}

    QString text;
    MsgIcon icon = MsgIcon::None;
    QString title;  // the box's caption; empty for the program's

    explicit operator bool() const { return !text.isEmpty(); }
};
