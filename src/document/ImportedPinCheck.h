#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class CNetList;
class CPinTable;

// The pins each [pins] section of an import brought and where in the file, for the check of
// their pin numbers once the connectors are read too.
class ImportedPinCheck {
public:
    // A section filled `table` of `netlist`: row n came from the line n after `headerLine`. A
    // second section for the same table replaces the first one's rows, and their lines.
    void Track(CPinTable& table, CNetList& netlist, const QString& section, qsizetype headerLine);

    // The pin rows the import brought whose pin number is beyond their connector's pin count,
    // one line each, with the section and line they came from.
    QStringList PinsBeyondTheirConnector() const;

private:
    struct ImportedPins {
        CPinTable* table;
        CNetList* netlist;
        QString section;
        qsizetype headerLine;  // row n came from the line n after it
    };
    std::vector<ImportedPins> pins_;
};
