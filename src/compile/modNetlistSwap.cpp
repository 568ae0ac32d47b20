/*
 * Narrows the document's netlist collection to the ones a test compile needs, then restores it
 * from the copy kept in the test compile's scratch state. SelectTestCompileNetlists must run
 * first: RestoreNetlists does nothing while SavedNetlists is empty and empties it when it runs, so
 * a second call has no effect.
 */
#include "compile/modNetlistSwap.h"

#include "compile/TestCompileScratch.h"
#include "model/CNetList.h"
#include "model/Document.h"

void SelectTestCompileNetlists() {
    TestCompileScratch& scratch = TestCompileScratch::Current();
    NetlistCollection& netlists = State().Netlists();
    NetlistCollection& saved = scratch.SavedNetlists;
    // The compile's narrowing is put back before anyone looks: the tabs keep the document's.
    const NetlistCollection::ReportPause pause(netlists);
    saved.Clear();
    for (const std::shared_ptr<CNetList>& netlist : netlists) {
        // A null netlist is saved under an empty key, so the restore puts it back in its place.
        saved.Add(netlist, netlist ? netlist->NetlistName() : QString());
    }
    netlists.RemoveFromLast();
    const Collection<QString>& names = scratch.NetlistNames;
    for (const std::shared_ptr<CNetList>& netlist : saved) {
        if (!netlist) continue;
        const QString name = netlist->NetlistName();
        const QString upper = name.toUpper();
        // MAIN and MANUAL NETLISTS are kept whatever the case of their names; the chosen names
        // must match exactly.
        if (upper == QLatin1String("MAIN") || upper == QLatin1String("MANUAL NETLISTS")) {
            netlists.Add(netlist);
            continue;
        }
        for (const QString& wanted : names) {
            if (wanted == name) netlists.Add(netlist);
        }
    }
}

void RestoreNetlists() {
    NetlistCollection& saved = TestCompileScratch::Current().SavedNetlists;
    if (saved.IsEmpty()) return;
    NetlistCollection& netlists = State().Netlists();
    const NetlistCollection::ReportPause pause(netlists);
    netlists.RemoveFromLast();
    for (const std::shared_ptr<CNetList>& netlist : saved) {
        // The restored keys are upper-cased names, while SavedNetlists keys them by the names as
        // written.
        netlists.Add(netlist, netlist ? netlist->NetlistName().toUpper() : QString());
    }
    saved.Clear();
}
