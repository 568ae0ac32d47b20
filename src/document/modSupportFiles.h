#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Expected.h"
#include "platform/SystemPath.h"

// Reading the support files of the program folder: VORN.SQI (sequence instruction list, fixed
// 85-byte records), VORN.DEV (component library) and VORN.MAC (macro library), both text with
// comma-separated fields. The parsers work on the file's bytes (Windows-1252) and answer plain
// records; the loaders put them into the document's tables.

// --- VORN.SQI ---

constexpr int kSequenceRecordSize = 85;
constexpr int kMaxSequenceInstructions = 250;

// One instruction as stored: every text keeps its full field width, trailing fill included
// (command 15, type1 2, type2 2, low 2, high 5 of its 6, description 50, version 8).
struct SequenceInstructionRecord {
    QString command;
    QString type1;
    QString type2;
    QString lowValue;
    QString highValue;
    QString description;
    QString version;
};

struct SequenceListParse {
    QList<SequenceInstructionRecord> records;  // at most 250
    bool tooMany = false;                      // a 251st record: the load fails
};

// Every complete record in file order; bytes after the last complete record are ignored.
SequenceListParse ParseSequenceList(const QByteArray& bytes);

// --- VORN.DEV and VORN.MAC ---

// The most entries a library gives the program: a compile's table of them holds no more. The
// lines after the last of them are not read.
constexpr int kMaxLibraryEntries = 32767;

// The comma-split rule of the library lines: the first four fields (missing ones empty).
// False when the line has more than 21 fields.
bool SplitLibraryLine(const QString& line, QString (&fields)[4]);

struct ComponentRecord {
    QString ComponentName;
    QString Side1;
    QString Side2;
    QString Description;
};

struct DeviceListParse {
    QList<ComponentRecord> entries;  // the entries read before any failure
    int failedLine = 0;              // 1-based line that ended the load, 0 when none
    int leftOutLine = 0;  // 1-based line of an entry past kMaxLibraryEntries, 0 when none
};

// One entry per line, an empty line included (its fields are empty); a line with more than
// 21 fields ends the load there, and so does an entry past kMaxLibraryEntries (leftOutLine).
DeviceListParse ParseDeviceList(const QByteArray& bytes);

struct MacroRecord {
    QString MacroName;
    qint16 Sequence = 0;
    QString Command;
    QString Parameter;
};

struct MacroLineProblem {
    int line = 0;  // 1-based
    QString text;  // the line as read
    QString reason;
};

struct MacroListParse {
    QList<MacroRecord> entries;
    QList<MacroLineProblem> problems;  // bad lines, left out of the library
    int leftOutLine = 0;  // 1-based line of an entry past kMaxLibraryEntries, 0 when none
};

// One step per line; blank lines are skipped, and a bad line (more than 21 fields, a step number
// that is empty, not a number or outside the 16-bit range) is left out and listed in problems.
// Every other line is an entry, good or bad: one past kMaxLibraryEntries ends the load there
// (leftOutLine).
MacroListParse ParseMacroList(const QByteArray& bytes);

// The step number of a macro line: the nearest whole number, halves to even (2.5 gives 2,
// 3.5 gives 4). False when the text is empty, not a number or outside -32768..32767.
bool ParseMacroStep(const QString& text, qint16& step);

// One message for the bad lines of a macro library, naming the first of them.
QString MacroProblemsMessage(const QString& fileName, const QList<MacroLineProblem>& problems);

// --- reading ---

enum class SupportFileRead { Read, Missing };

// Reads a support file read-only; a missing file is Missing (an empty list), never created.
// Only a regular file of a size no support file reaches is read: a named pipe is not waited on.
// A file that cannot be read is a failure whose headline says why in the user's words.
Expected<SupportFileRead> ReadSupportFile(const SystemPath& path, QByteArray& bytes);

// --- document reader helper ---

// Splits at the first "/": left the text before it, right the text after it; without a "/",
// left is the whole text and right is empty.
void SplitAtSlash(const QString& text, QString& left, QString& right);
