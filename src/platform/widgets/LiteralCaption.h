#pragma once

#include <QString>

// `text` (a name the user gave, as a netlist's) as the caption of a tab or a menu item that shows
// it as it is, on one line: an "&" shows as itself, never as the underline of a mnemonic, and a
// line break or other control character shows as a space (a line break of CR LF as one).
QString LiteralCaption(const QString& text);
