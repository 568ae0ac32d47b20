#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Expected.h"
#include "platform/KeyDecision.h"
#include "platform/Variant.h"

class CNetList;
class CTable;
class Document;
class MessageReport;

// Finding, selecting and naming netlists; per-netlist tables.

// The reserved name of the manual netlist.
inline const QString kManualNetlistName = QStringLiteral("MANUAL NETLISTS");

// True for the per-netlist tables: Groups 1, Fixture 2, Connectors 3, Wires 5, Pins 6,
// Splices 7, Components 8, Switches 12, Reversible pairs 14.
bool IsNetlistTable(int32_t tableIndex);
bool IsNetlistTable(const CTable* table);
// A value that reads as a number is the table number; anything else is no table.
bool IsNetlistTable(const Variant& value);

// The document's netlist keyed by the name upper-cased and trimmed, or nullptr.
std::shared_ptr<CNetList> GetNetlist(const Document& document, const QString& name);
// The document's first netlist in Netlists order with that index, or nullptr.
std::shared_ptr<CNetList> GetNetlistByIndex(const Document& document, int32_t netlistIndex);

// Makes the named netlist the document's current one: hides the old tab's windows, shows the new
// one's, and announces it (its tab and menu item follow). `name` comes back upper-cased and
// trimmed. A name no netlist carries changes nothing: its failure says "Netlist Not Found!", for
// the caller to show in a box without an icon.
Expected<void> SelectNetlist(Document& document, QString& name);

// The longest netlist name the name dialog accepts.
constexpr int kMaxNetlistName = 20;
// Why a netlist name read from a file cannot be used ("" when it can): the rules of a typed
// name (not empty, at most 20 characters, no blank, tab, "!", double quote or apostrophe).
QString NetlistNameProblem(const QString& name);
// The name box's rule for text that comes in whole (a paste, a drop): the characters its key
// filter refuses are left out and letters are upper-cased as typed ones are (while the
// document's "UpperCase" is 1); `refused` says whether anything was left out.
QString FilterNetlistName(Document& document, const QString& text, bool& refused);

// Key filter of the netlist name box: at most 20 characters; the blank, "!", the double
// quote and the apostrophe refused with a beep; letters upper-cased while the document's
// "UpperCase" is 1. A refusal has code 16.
KeyDecision NetlistNameKeyPress(Document& document, int16_t key,
                                const QString& textWithoutSelection);

// MAIN of a document being read (Document::MakeMainNetlist). Answers MAIN.
std::shared_ptr<CNetList> EnsureMainNetlist(Document& document);

// Adds netlist `name` (Document::AddNetlist; its tab and menu item follow). Answers nullptr and
// changes nothing when there is no MAIN, the name is empty, or a netlist of that name exists.
std::shared_ptr<CNetList> AddNetlistData(Document& document, const QString& name);
// AddNetlistData, then selects the new netlist; `name` comes back trimmed. False when nothing
// was added.
bool AddNetlist(Document& document, QString& name);
// AddNetlist for a name the user gave: the new netlist starts with empty tables, its fixture
// linked to MAIN's or its own as the user chose; an edit of the document. False when nothing
// was added.
bool AddNewNetlist(Document& document, QString& name, bool linkToMain);
