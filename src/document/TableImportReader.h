#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "platform/Expected.h"
#include "platform/SystemPath.h"

class CTable;
class FileAccess;
class MessageReport;
class DocumentBlockReader;

// The reading side of "Import Table from other File": a second reader of the document format
// that lists the tabs of another document able to hold one table, then walks that file's blocks
// in file order up to the chosen tab's block of that table and puts its records into the
// target through the table's AddRecord_v1. Every stop closes the file and is a failure, for the
// caller to show (critical, title "Abort File Read").
class TableImportReader {
public:
    TableImportReader();
    ~TableImportReader();
    TableImportReader(const TableImportReader&) = delete;
    TableImportReader& operator=(const TableImportReader&) = delete;

    // Opens the file and lists the tabs that can hold table importTable (a TableIndex): "MAIN"
    // unless it is the Code table, then the directory's netlists of the right kind (manual ones
    // for the Code table, none for MAIN-only tables, normal ones otherwise; none at all for the
    // instruction list, which no document stores). A success with the file left open after the
    // directory; else the failure (its cause as `access` tells it), the file closed.
    Expected<void> ListTabs(const FileAccess& access, const SystemPath& path, int16_t importTable);
    const QStringList& TabNames() const { return names_; }
    // The tab number in the other file (MAIN 0, the k-th directory record k) of a listed tab.
    int16_t TabNumber(int listRow) const;

    // Walks on from the directory to the block of recordType owned by tab `chosenTab` and
    // replaces the rows of its target with the block's records: MAIN's Colour, Message, Test
    // parameter or Sequence table of `activeTable`'s document for those types, else
    // `activeTable`. The block is read whole
    // before the target changes. True when imported, the rows over the table's limit told into
    // `report`; false when no file is open; else the failure. Always closes the file.
    Expected<bool> ImportTableRecords(int16_t chosenTab, int16_t recordType, CTable* activeTable,
                                      MessageReport& report);

    bool IsOpen() const { return reader_ != nullptr; }
    void Close();

private:
    // Closes the file: the failure `message`.
    Failure Fail(const QString& message);
    // Reads the file at `path` into bytes_; the failure "File Read Error" with why not in plain
    // words under it (nothing when the system gives no reason).
    Expected<void> ReadWhole(const FileAccess& access, const SystemPath& path);

    QByteArray bytes_;
    std::unique_ptr<DocumentBlockReader> reader_;
    QStringList names_;
    QList<int16_t> numbers_;
};
