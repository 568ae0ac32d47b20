#pragma once

#include <QString>
#include <memory>

#include "SessionModel.h"
#include "TestSessionObjects.h"
#include "document/SupportFiles.h"
#include "document/TableImportReader.h"
#include "document/modDocumentReader.h"
#include "document/modDocumentWriter.h"
#include "document/modPidExport.h"
#include "document/modPidImport.h"
#include "document/modSupportLoaders.h"
#include "document/modTableCopy.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"

// The document layer's functions on the session's open document, as SessionModel.h gives the
// model's, for tests that drive the program as its commands do: with the session's file access
// and the test program's own support files (TestSessionObjects), outside the privilege login.

// The loaders as a command calls them: what they tell is shown after.
inline bool LoadSystemSequenceList() {
    MessageReport report;
    const Expected<void> loaded =
        LoadSystemSequenceList(State(), TestSessionObjects::Get().support, report);
    if (!loaded) report.Tell(loaded.Error(), MsgIcon::Critical, QStringLiteral("Abort File Read"));
    report.Show();
    return loaded.Ok();
}
inline bool LoadDeviceList() {
    MessageReport report;
    const bool loaded = LoadDeviceList(State(), TestSessionObjects::Get().support, report);
    report.Show();
    return loaded;
}
inline bool LoadMacroList() {
    MessageReport report;
    const bool loaded = LoadMacroList(State(), TestSessionObjects::Get().support, report);
    report.Show();
    return loaded;
}

inline bool ReadPidFile(const QString& path, IImportDecisions& decisions,
                        QStringList* keptRestrictions = nullptr) {
    return ReadPidFile(State(), FileAccess::Current(), TestSessionObjects::Get().support,
                       SystemPath(path), Clock::Now(), decisions, false, keptRestrictions);
}
inline bool NetlistNameExists(const QString& name) { return NetlistNameExists(State(), name); }

// The read and the write as the commands call them: their boxes are shown after.
inline bool WriteDocument(Document& document, const QString& path,
                          const QString& programFrom = QString()) {
    MessageReport report;
    const bool written = WriteDocument(document, FileAccess::Current(), SystemPath(path), report,
                                       SystemPath(programFrom));
    report.Show();
    return written;
}
inline bool WriteDocument(const QString& path, const QString& programFrom = QString()) {
    return WriteDocument(State(), path, programFrom);
}

inline bool WritePidFile(const QString& path) {
    MessageReport report;
    const Expected<void> written =
        WritePidFile(State(), FileAccess::Current(), SystemPath(path), report);
    if (!written)
        report.Tell(written.Error(), MsgIcon::Critical, QStringLiteral("Abort Operation"));
    report.Show();
    return written.Ok();
}

// The table import as its window drives it: a failure's box is told into `told`.
inline bool ListTabs(TableImportReader& reader, const QString& path, int16_t table,
                     MessageReport& told) {
    const Expected<void> listed = reader.ListTabs(FileAccess::Current(), SystemPath(path), table);
    if (!listed) told.Tell(listed.Error(), MsgIcon::Critical, QStringLiteral("Abort File Read"));
    return listed.Ok();
}
inline bool ImportTableRecords(TableImportReader& reader, int16_t tab, int16_t recordType,
                               CTable* target, MessageReport& told) {
    const Expected<bool> imported = reader.ImportTableRecords(tab, recordType, target, told);
    if (!imported)
        told.Tell(imported.Error(), MsgIcon::Critical, QStringLiteral("Abort File Read"));
    return imported.ValueOr(false);
}

inline QStringList CopySourceNetlists() { return CopySourceNetlists(State()); }
inline bool CopyTableFromNetlist(const QString& netlistName, CTable& target) {
    MessageReport report;
    const bool copied = CopyTableFromNetlist(State(), netlistName, target, report);
    report.Show();
    return copied;
}
inline bool ReadDocument(Document& into, const QString& path) {
    MessageReport report;
    const bool read = ReadDocument(into, FileAccess::Current(), TestSessionObjects::Get().support,
                                   SystemPath(path), report);
    report.Show();
    return read;
}
inline bool ReadDocument(const QString& path) { return ReadDocument(State(), path); }
