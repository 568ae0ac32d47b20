#pragma once

#include <QPixmap>
#include <QString>

// The program's own picture for the splash and the about box: a harness of wires between two
// connectors, drawn at `size` pixels square.
QPixmap ProgramPicture(int size);
// The maker's lines under the picture.
QString ProgramMakerText();
