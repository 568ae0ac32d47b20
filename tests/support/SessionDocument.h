#pragma once

#include <QString>
#include <memory>

#include "SessionModel.h"
#include "TestSessionObjects.h"
#include "document/SupportFiles.h"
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
    const bool loaded = LoadSystemSequenceList(State(), TestSessionObjects::Get().support, report);
    report.Show();
    return loaded;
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
    return ReadPidFile(State(), FileAccess::Current(), TestSessionObjects::Get().support, path,
                       Clock::Now(), decisions, false, keptRestrictions);
}
inline bool NetlistNameExists(const QString& name) { return NetlistNameExists(State(), name); }

// The read and the write as the commands call them: their boxes are shown after.
inline bool WriteDocument(Document& document, const QString& path,
                          const QString& programFrom = QString()) {
    MessageReport report;
    const bool written = WriteDocument(document, FileAccess::Current(), path, report, programFrom);
    report.Show();
    return written;
}
inline bool WriteDocument(const QString& path, const QString& programFrom = QString()) {
    return WriteDocument(State(), path, programFrom);
}

inline bool WritePidFile(const QString& path) {
    MessageReport report;
    const bool written = WritePidFile(State(), FileAccess::Current(), path, report);
    report.Show();
    return written;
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
    const bool read =
        ReadDocument(into, FileAccess::Current(), TestSessionObjects::Get().support, path, report);
    report.Show();
    return read;
}
inline bool ReadDocument(const QString& path) { return ReadDocument(State(), path); }
