#pragma once

#include <QImage>
#include <QString>

// The program's own toolbar pictures, drawn in code so they need no file and no theme: one per
// image key ("Show", "Hide", "New", "Open", "Save", "Print", "Cut", "Copy", "Paste", "Wizard",
// "Labels", "Compile", "Download"). Each has an outline of its own, so the buttons are told
// apart by shape, not only by colour. An unknown key gives a transparent picture.
namespace ToolbarPictures {

QImage Draw(const QString& key, int size = 16);

}  // namespace ToolbarPictures
