#pragma once

#include <QString>

#include "model/CNetlistInfoList.h"
#include "platform/Collection.h"
#include "platform/SessionServices.h"

// What the test compile works with between its steps: the netlist infos of the netlists the
// feature codes chose, in assembly order; and the one list of netlist names the test compiles
// take besides MAIN and the manual netlist, which the macro blocks' netlist commands add to and
// which stays for the session.
struct TestCompileScratch {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Compile;
    CNetlistInfoList OrderedNetlistInfos;
    Collection<QString> NetlistNames;

    // Empties both.
    void Clear();
    // A netlist of the document was renamed or deleted: NetlistNames follows it, so that the
    // next test compile takes the netlist under its new name, and no name of a netlist gone.
    void RenameNetlist(const QString& oldName, const QString& newName);
    void ForgetNetlist(const QString& name);

    // The session's one.
    static TestCompileScratch& Current();
};
