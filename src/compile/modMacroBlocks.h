#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Collection.h"
#include "platform/Expected.h"

class CSequenceTable;
class CompileSource;
class Document;
class MessageReport;
class RecordArray;

// The macro blocks of the test compile: a stretch of MAIN's sequence between "MBEGIN <macro>"
// and "MEND" is written out once per selected netlist of that macro (the test
// compile's OrderedNetlistInfos, in assembly order). In each copy a netlist command names the
// copy's netlist, a jump goes to the row its target occupies in the new sequence, and a message
// with a station placeholder ("|S", "|P", "|R") is replaced by a station message made for the copy.
// The test compile's copy of MAIN's sequence (CompileSource::Prepared) is then replaced by the
// new one, station messages go into its copy of MAIN's messages, and the netlists the new
// sequence names are added to the test compile's NetlistNames (CompileSource).

struct MacroBlock {
    int16_t startRow = 0;  // the "MBEGIN" row
    int16_t endRow = 0;    // its "MEND" row
    int16_t bodyLength = 0;
    int16_t macroNumber = 0;
};

// One part of the station being expanded.
struct StationMessage {
    QString number;  // the message number, as text
    QString station;
    QString part;
    QString remainingParts;  // the later parts of the station, each followed by a blank
};
constexpr int kStationMessageCount = 51;

// What one test compile's expansion found and made: the blocks of its scan, in row order, and
// the station messages made last.
struct MacroBlockResults {
    std::vector<MacroBlock> blocks;
    std::array<StationMessage, kStationMessageCount> stations;
};

// Scans the blocks, checks that the whole expansion can be written (every number it reads is a
// whole 16-bit number, at most 51 parts per station, station messages within the Message
// table, at most 1024 rows), then writes the new sequence and copies it back into the copy of
// MAIN's, what the Message table refuses on the way told into `report`. The failure, with the
// Sequence and Message rows as they were, when the blocks do not match or the check fails (its
// words for a critical box), or Stopped when there is no sequence.
Expected<void> ExpandMacros(CompileSource& source, MessageReport& report);
// Builds the source's macro blocks from MAIN's sequence as the compile reads it; false (none kept)
// when a "MEND" has no open block, or an "MBEGIN" has no "MEND" of its own (a second "MBEGIN" comes
// first, or the sequence ends).
bool ScanMacroBlocks(CompileSource& source);

// Fills the source's station messages for the parts of one station, numbered from the next free
// message number, 800 at the least.
void MakeStationMessages(CompileSource& source, const QString& station, const QStringList& parts);
// Appends station message k to the copy of MAIN's Message table: "<station>: <part> <remaining
// parts>"; a refusal of the table goes into `report`.
void AddStationMessage(CompileSource& source, int k, MessageReport& report);
// 1 + the highest message number of MAIN's Message table as the compile reads it (1 when it is
// empty).
int16_t GetHighestMessageId(const CompileSource& source);
// The trimmed text holds "|S", "|P" or "|R".
bool HasLabelPlaceholder(const QString& text);
// Copies the new sequence's rows into the (already sized) Sequence table, adding the netlists
// its netlist commands name to `names` (the test compile's NetlistNames) when not there yet.
void CopyBackSequence(const Document& document, CSequenceTable& main, const RecordArray& newTable,
                      Collection<QString>& names);
