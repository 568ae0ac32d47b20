#pragma once

#include <QString>
#include <memory>

#include "TestSessionDocument.h"
#include "model/CCodeTable.h"
#include "model/ComponentLookup.h"
#include "model/Document.h"
#include "model/NetlistTeardown.h"
#include "model/modCustomerData.h"
#include "model/modNetlists.h"
#include "platform/MessageReport.h"

// The model's functions on the session's open document, for tests that drive the program as its
// commands do: a command hands the open document down, so a test may too. A test of two
// documents, or of one without a window, passes its own document to the functions themselves.
// The open document is the test program's own (TestSessionDocument.h), or the shell's for a test
// that links the shell, which declares the same names. The document layer's are in
// SessionDocument.h.

inline std::shared_ptr<CNetList> GetNetlist(const QString& name) {
    return GetNetlist(State(), name);
}
inline std::shared_ptr<CNetList> GetNetlistByIndex(int32_t netlistIndex) {
    return GetNetlistByIndex(State(), netlistIndex);
}
// As the tab strip selects: a name no netlist carries shows its box.
inline bool SelectNetlist(QString& name) {
    const Expected<void> selected = SelectNetlist(State(), name);
    if (!selected) {
        MessageReport report;
        report.Tell(selected.Error());
        report.Show();
    }
    return selected.Ok();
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

inline QString GetComponentSide(const QString& componentName, int16_t side) {
    return GetComponentSide(State(), componentName, side);
}

inline void SetModified(bool flag) { State().SetModified(flag); }
inline bool IsModified() {
    const Document* document = OpenState();
    return document && document->DocumentModified();
}
