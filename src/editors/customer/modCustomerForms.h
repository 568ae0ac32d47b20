#pragma once

#include <QStringList>

class QComboBox;
class QListWidget;

// The customer edition's data windows: the list of names they offer, the data check of the
// test compile and the closing of the windows with the document.

// The names the customer windows offer: the NetlistName of every netlist but the manual one
// ("MANUAL NETLISTS" in any letter case), in collection order; then the code-block names of
// the manual netlist's Code table, column 0 from the first row, each run of equal names once
// (an empty name in the first row is not offered).
QStringList NetlistComboNames();
// FillNetlistCombo: adds those names to the list and selects the first item.
void FillNetlistCombo(QComboBox& list);
void FillNetlistCombo(QListWidget& list);

// Closes any customer window that is open, through its unload, so that nothing it writes on
// closing reaches the lists of another document. The main window calls it when it resets for
// another document and when it unloads.
void CloseCustomerWindows();

// Has any customer window that is open put into the document's lists what it shows and has not
// stored yet (the Netlist Info window's boxes), so that a save writes it and a question about
// saving knows of it. The document commands call it before they save or ask. False when a
// window holds a text a document cannot store: a box said so, and the window keeps it.
bool StoreCustomerWindows();

// CheckCustomerData: true when the test compile may go on. Otherwise tells what is missing
// (exclamation boxes under the program's title), shows the window that edits it without
// waiting for it, and answers false at once.
bool CheckCustomerData();
