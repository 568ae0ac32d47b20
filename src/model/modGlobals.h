#pragma once

#include <QString>
#include <cstdint>

#include "model/DocumentAnnouncer.h"
#include "platform/Collection.h"

class CComponent;

// The small operations that keep the open document and the main window in step.

// Tells the document's observers what changed (DocumentAnnouncer::Current()).
void AnnounceChange(DocumentChanges changes);
// The open document's own operations (Document::SetModified, TableChanged, SetCompiled).
void SetModified(bool flag);
void TableChanged(bool rows);
void SetCompiled(bool programWritten, double date);
// Whether the open document is modified (false when none is open).
bool IsModified();

// Status bar: text into panel `index` (from 1); nothing beyond the bar's panels.
void SetPanelText(int16_t index, const QString& text);
void SetStatusText(const QString& text);
// Empties panel 3.
void ClearStatusText();
// Tears the open document's data down: copy buffer, customer lists, every netlist from the
// last to MAIN ("Destroying: " trace), libraries, references. Nothing when none is open.
void DestroyAllNetlists();

// "Release:  1j".
QString GetReleaseText();
// Removes item 1 as many times as the collection had items.
template <class T>
void ClearCollection(Collection<T>& collection) {
    for (int n = collection.Count(); n > 0; --n) collection.Remove(1);
}
// The first component library entry whose name matches (trimmed, any case), or nullptr.
const CComponent* FindComponent(const QString& componentName);
// Side1 (side 1) or Side2 (any other side) of that entry; "" when there is none.
QString GetComponentSide(const QString& componentName, int16_t side);
// The text reads as a number and has fewer than 5 characters.
bool IsShortNumber(const QString& text);
// n := n + 1. Past 32767 nothing changes and the answer is false (overflow).
bool Increment(int16_t& n);
// The program's own manual: plain HTML in the program folder, which the program shows itself.
QString HelpManualFile();
