#pragma once

#include <QString>

class Document;
class QWidget;
struct NetlistRefusal;

// What the netlist commands ask before the document changes, and how they show its refusals.

// The answer of the New Netlist dialog: the accepted name ("" when the user gave up) and the
// "Link to MAIN" choice.
struct NewNetlistAnswer {
    QString name;
    bool linkToMain = false;
};

// The New Netlist dialog over a proposed name. A name the document refuses
// (Document::NetlistNameRefusal: "MANUAL NETLISTS" in any letter case, an existing netlist's)
// is said, and the dialog asks again.
NewNetlistAnswer AskNewNetlistName(QWidget* parent, Document& document);
// The Rename Netlist dialog over oldName: the accepted new name, or "" when the user gives up or
// changes only letter case or blanks. Refuses as AskNewNetlistName does.
QString AskNetlistRename(QWidget* parent, const Document& document, const QString& oldName);
// The Delete Netlist dialog: the name of the netlist to delete, or "" when the user gave none or
// the document's Delete Netlist Tab refuses it (Document::DeleteRefusal, said here).
QString ConfirmDeleteNetlist(QWidget* parent, const Document& document);
// Shows the document's refusal in its box; true when there was one.
bool ShowRefusal(const NetlistRefusal& refusal);
