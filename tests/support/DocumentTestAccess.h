#pragma once

#include <QString>
#include <memory>
#include <utility>

#include "SessionModel.h"
#include "model/Document.h"

// Puts the session's document into a given state for a test or a benchmark, quietly: what the
// program reaches only through the document's own operations (an open, a save, an edit).
class DocumentTestAccess {
public:
    // A fresh empty document is open, in place of the one open before (which goes without a
    // word: no file is touched).
    static Document& OpenEmpty() {
        DropDocument();
        return MakeDocument();
    }
    static void SetPath(const QString& path) { State().path_ = path; }
    static void SetModified(bool modified) { State().modified_ = modified; }
    static void SetLastCompileDate(double date) { State().lastCompileDate_ = date; }
    // Quietly, as no command does: a netlist of the test's own current, or MAIN taken away.
    static void SetCurrentNetlist(std::shared_ptr<CNetList> netlist) {
        State().current_ = std::move(netlist);
    }
    static void SetMainNetlist(std::shared_ptr<CNetList> netlist) {
        State().main_ = std::move(netlist);
    }
    static void SetChangedSinceCompile(StoredBool changed) {
        State().changedSinceCompile_ = changed;
    }
};
