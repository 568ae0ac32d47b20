#include "model/NetlistTeardown.h"

#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/SessionSettings.h"
#include "model/modCustomerData.h"
#include "platform/Variant.h"

void DestroyAllNetlists(Document& state) {
    // The netlists' tables share their texts: each text is given back once, at the end.
    const Variant::DeferredRelease texts;
    AnnounceNetlistsDestroying(state);
    ClearCustomerData(state);

    NetlistCollection& netlists = state.Netlists();
    while (netlists.Count() > 0) {
        std::shared_ptr<CNetList> last = *netlists.Item(netlists.Count());
        if (last) {
            if (SessionSettings::Current().DebugTrace) {
                state.Announcer().Notice(DocumentNotice::DebugLine(QStringLiteral("Destroying: ") +
                                                                   last->NetlistName()));
            }
            last->Destroy();
        }
        netlists.Remove(netlists.Count());
    }
    state.ReleaseNetlists();

    state.ComponentLibrary().RemoveFromLast();
    state.ReleaseComponentLibrary();
    state.MacroLibrary().RemoveFromLast();
    state.ReleaseMacroLibrary();

    state.ReleaseNetlistInfos();
    state.ReleaseFeatureCodes();
    state.ReleaseAssemblyOrder();
}
