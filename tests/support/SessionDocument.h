#pragma once

#include <QString>
#include <memory>

#include "document/modDocumentReader.h"
#include "document/modDocumentWriter.h"
#include "document/modPidExport.h"
#include "document/modPidImport.h"
#include "document/modSupportLoaders.h"
#include "document/modTableCopy.h"
#include "model/CCodeTable.h"
#include "model/ComponentLookup.h"
#include "model/Document.h"
#include "model/NetlistTeardown.h"
#include "model/SessionSettings.h"
#include "model/modCustomerData.h"
#include "model/modNetlists.h"
#include "platform/MessageReport.h"

// The core's functions on the session's open document, for tests that drive the program as its
// commands do: a command hands the open document down, so a test may too. A test of two
// documents, or of one without a window, passes its own document to the functions themselves.

inline std::shared_ptr<CNetList> GetNetlist(const QString& name) {
    return GetNetlist(State(), name);
}
inline std::shared_ptr<CNetList> GetNetlistByIndex(int32_t netlistIndex) {
    return GetNetlistByIndex(State(), netlistIndex);
}
// As the tab strip selects: a name no netlist carries shows its box.
inline bool SelectNetlist(QString& name) {
    MessageReport report;
    const bool selected = SelectNetlist(State(), name, report);
    report.Show();
    return selected;
}
inline std::shared_ptr<CNetList> EnsureMainNetlist() { return EnsureMainNetlist(State()); }
inline std::shared_ptr<CNetList> AddNetlistData(const QString& name) {
    return AddNetlistData(State(), name);
}
inline bool AddNetlist(QString& name) { return AddNetlist(State(), name); }

inline bool IsManualCode(const QString& name) { return IsManualCode(name, State().Netlists()); }

inline void DestroyAllNetlists() { DestroyAllNetlists(State()); }
inline void ClearCustomerData() { ClearCustomerData(State()); }
inline int16_t GetCustomerDataStatus() { return GetCustomerDataStatus(State()); }

// The loaders as a command calls them: what they tell is shown after.
inline bool LoadSystemSequenceList() {
    MessageReport report;
    const bool loaded = LoadSystemSequenceList(State(), report);
    report.Show();
    return loaded;
}
inline bool LoadDeviceList() {
    MessageReport report;
    const bool loaded = LoadDeviceList(State(), report);
    report.Show();
    return loaded;
}
inline bool LoadMacroList() {
    MessageReport report;
    const bool loaded = LoadMacroList(State(), report);
    report.Show();
    return loaded;
}

inline bool ReadPidFile(const QString& path, IImportDecisions& decisions,
                        QStringList* keptRestrictions = nullptr) {
    return ReadPidFile(State(), path, decisions, SessionSettings::Current().PrivilegeMode,
                       keptRestrictions);
}
inline bool NetlistNameExists(const QString& name) { return NetlistNameExists(State(), name); }

// The read and the write as the commands call them: their boxes are shown after.
inline bool WriteDocument(Document& document, const QString& path,
                          const QString& programFrom = QString()) {
    MessageReport report;
    const bool written = WriteDocument(document, path, report, programFrom);
    report.Show();
    return written;
}
inline bool WriteDocument(const QString& path, const QString& programFrom = QString()) {
    return WriteDocument(State(), path, programFrom);
}

inline bool WritePidFile(const QString& path) {
    MessageReport report;
    const bool written = WritePidFile(State(), path, report);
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
    const bool read = ReadDocument(into, path, report);
    report.Show();
    return read;
}
inline bool ReadDocument(const QString& path) { return ReadDocument(State(), path); }

inline QString GetComponentSide(const QString& componentName, int16_t side) {
    return GetComponentSide(State(), componentName, side);
}

inline void SetModified(bool flag) { State().SetModified(flag); }
inline bool IsModified() {
    const Document* document = OpenState();
    return document && document->DocumentModified();
}
