#pragma once

#include <QString>

#include "model/CTable.h"
#include "model/RowLimitRefusals.h"

class Document;

// The test sequence of the analyzer program (MAIN only). No CheckField/CheckRecord: its field
// definitions serve the key filter only. The instruction list and the message table it
// consults are MAIN's, whatever netlist owns it.
class CSequenceTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Sequence;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 7;
    enum Column : int32_t {
        colStep = 0,
        colCommand = 1,
        colParameter = 2,
        colDescription = 3,
        colVersion = 4,
        colSequence = 5,
        colNetlist = 6
    };

    // Rows beyond this are refused by AddRecord_v1.
    static constexpr int16_t kMaxCommands = 1024;

    CSequenceTable();
    bool HasChecks() const override { return false; }

    // Writes row iRowNumber (which must exist: ReDimGrid first): command, parameter and version
    // trimmed; the description is derived (Description is not used): a message step's message
    // text, else the command's description from the instruction list. A row over 1024 is
    // refused with a box told into Refusals() for the caller to show ("Record:<row> not
    // added." / "Maximum number of commands is 1024."), or counted in a read's `refusals` for one
    // box at its end; false then, and when the row does not exist.
    bool AddRecord_v1(int16_t iRowNumber, int16_t SeqNum, const QString& Command,
                      const QString& Parameter, const QString& Description, const QString& Version,
                      int32_t sequenceNum, int16_t netlist,
                      RowLimitRefusals::Gathering* refusals = nullptr);
    // Refreshes the description of every message step from the message table, then has the
    // window's grid re-read the array.
    void UpdateMessages();
    // Replaces a netlist name (trimmed, any letter case) by the new one in the Parameter of
    // every step whose command names a netlist (types 2 and 5), then has the window's grid
    // re-read the array. Parameters of other steps stay, whatever they hold.
    void RenameNetlist(const QString& stOldNetlistName, const QString& stNewNetlistName);
    // Whether the Parameter of a row, whatever its command, names the netlist (trimmed, any
    // case).
    bool NamesNetlist(const QString& name) const;

    // The description a step gets: for a message command (type 4) the text of the message its
    // parameter names ("" when the parameter is no whole 16-bit number or names no message),
    // else the command's description, trimmed ("" for a command the list lacks).
    // The document's MAIN gives the list and the messages (none for no document).
    static QString DerivedDescription(const Document* document, const QString& Command,
                                      const QString& Parameter);
    // The command's type in the instruction list of the document's MAIN (2 names a netlist, 3 a
    // row to go to, 4 a message); -1 when the list lacks it or there is no MAIN.
    static int16_t CommandType(const Document* document, const QString& command);

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
};
