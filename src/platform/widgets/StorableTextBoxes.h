#pragma once

#include <QList>

class QWidget;

// The boxes of a window whose texts go into the document, checked before the window stores
// them: a box whose letters a document cannot keep is refused and keeps what was typed.
class StorableTextBoxes {
public:
    // When one of `boxes` (line edits, multi-line boxes, editable lists) holds letters a
    // document cannot store, shows the refusal naming them, brings that box forward (its tab
    // page too) with its text selected and answers true; false, without a box, otherwise.
    static bool Refused(const QList<QWidget*>& boxes);
};
