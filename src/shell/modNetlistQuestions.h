#pragma once

#include <QString>

class QWidget;

// What the netlist commands ask before they change the document.

// The answer of the New Netlist dialog: the accepted name ("" when the user gave up) and the
// "Link to MAIN" choice.
struct NewNetlistAnswer {
    QString name;
    bool linkToMain = false;
};

// The New Netlist dialog over a proposed name. Refuses "MANUAL NETLISTS" (in any letter case)
// and the names of existing netlists, and asks again.
NewNetlistAnswer AskNewNetlistName(QWidget* parent);
// The Rename Netlist dialog over oldName: the accepted new name, or "" when the user gives up or
// changes only letter case or blanks. Refuses as AskNewNetlistName does.
QString AskNetlistRename(QWidget* parent, const QString& oldName);
// The Delete Netlist dialog: the name of the netlist to delete, or "" when nothing may be
// deleted (the manual netlist, or one the Sequence table still names).
QString ConfirmDeleteNetlist(QWidget* parent);
