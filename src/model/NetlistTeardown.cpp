/*
 * Tears the open document down in a fixed order: it announces the teardown and drops the customer
 * data, then destroys and removes each netlist from the last one down, then drops the libraries
 * and the remaining lists.
 */
#include "model/NetlistTeardown.h"

#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modCustomerData.h"
#include "platform/Variant.h"

void DestroyAllNetlists(Document& document) {
    // The netlists' tables share their texts: each text is given back once, at the end.
    const Variant::DeferredRelease texts;
    AnnounceNetlistsDestroying(document);
    ClearCustomerData(document);

    NetlistCollection& netlists = document.Netlists();
    while (netlists.Count() > 0) {
        // Item counts positions from 1, so Count() is the last entry, and taking from the end
        // leaves the earlier positions where they are.
        std::shared_ptr<CNetList> last = *netlists.Item(netlists.Count());
        if (last) {
            if (document.Announcer().TracesTeardown()) {
                document.Announcer().Notice(DocumentNotice::DebugLine(
                    QStringLiteral("Destroying: ") + last->NetlistName()));
            }
            last->Destroy();
        }
        netlists.Remove(netlists.Count());
    }
    document.ReleaseNetlists();

    document.ComponentLibrary().RemoveFromLast();
    document.ReleaseComponentLibrary();
    document.MacroLibrary().RemoveFromLast();
    document.ReleaseMacroLibrary();

    document.ReleaseNetlistInfos();
    document.ReleaseFeatureCodes();
    document.ReleaseAssemblyOrder();
}
