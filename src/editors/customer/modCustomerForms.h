#pragma once

#include <QStringList>

#include "model/modCustomerData.h"

class Document;
class QComboBox;
class QListWidget;

// The customer edition's data windows: the list of names they offer, the window for what the
// test compile's data check found missing, and the closing of the windows with the document.

// The names the customer windows offer: the NetlistName of every netlist of `document` but the
// manual one
// ("MANUAL NETLISTS" in any letter case), in collection order; then the code-block names of the
// manual netlist's Code table, column 0 from the first row, each run of equal names once (an
// empty name in the first row is not offered).
QStringList NetlistComboNames(const Document& document);
// FillNetlistCombo: adds those names to the list and selects the first item.
void FillNetlistCombo(const Document& document, QComboBox& list);
void FillNetlistCombo(const Document& document, QListWidget& list);

// Closes any customer window that is open, through its unload, so that nothing it writes on
// closing reaches the lists of another document. The main window calls it when it resets for
// another document and when it unloads.
void CloseCustomerWindows();

// Has any customer window that is open put into the document's lists what it shows and has not
// stored yet (the Netlist Info window's boxes), so that a save writes it and a question about
// saving knows of it. The document commands call it before they save or ask. False when a
// window holds a text a document cannot store: a box said so, and the window keeps it.
bool StoreCustomerWindows();

// Shows the window that edits what the test compile's check of `document` found missing,
// without waiting for it; nothing for None.
void ShowCustomerDataWindow(Document& document, MissingCustomerData missing);
