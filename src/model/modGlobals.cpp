/*
 * Small entry points that reach the open document and the main window through process-wide
 * accessors: State() and OpenState() for the document, DocumentAnnouncer::Current() for change
 * broadcasts and notices, and SessionSettings::Current() for tracing. Status text travels as a
 * notice rather than touching a widget. DestroyAllNetlists tears the document's netlists,
 * libraries and references down in a fixed order. The rest are lookups in the component library
 * and small text and counter helpers.
 */
#include "model/modGlobals.h"

#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/SessionSettings.h"
#include "model/modCustomerData.h"
#include "model/modText.h"
#include "platform/Paths.h"
#include "platform/Variant.h"

void AnnounceChange(DocumentChanges changes) { DocumentAnnouncer::Current().Announce(changes); }

void SetModified(bool flag) { State().SetModified(flag); }

void TableChanged(bool rows) {
    // A table that outlives its document (one a command still holds) marks none.
    if (Document* state = OpenState()) state->TableChanged(rows);
}

void SetCompiled(bool programWritten, double date) { State().SetCompiled(programWritten, date); }

// OpenState can be null, so with no document open the answer is false rather than a failure.
bool IsModified() {
    const Document* state = OpenState();
    return state && state->DocumentModified();
}

void SetPanelText(int16_t index, const QString& text) {
    // The window shows it in its panel, when it has one of that number.
    DocumentAnnouncer::Current().Notice(DocumentNotice::StatusText(index, text));
}

// SetStatusText and ClearStatusText both use panel 3; clearing means writing an empty text there.
void SetStatusText(const QString& text) { SetPanelText(3, text); }

void ClearStatusText() { SetPanelText(3, QString()); }

void DestroyAllNetlists() {
    // The netlists' tables share their texts: each text is given back once, at the end.
    const Variant::DeferredRelease texts;
    Document* open = OpenState();
    if (!open) return;
    Document& state = *open;
    AnnounceNetlistsDestroying();
    ClearCustomerData();

    NetlistCollection& netlists = state.Netlists();
    // Works from the highest index down, so each Remove takes the last item and the remaining
    // indexes stay valid. Items are 1-based, so Count() addresses the last one. A null entry is
    // still removed, so the loop always ends.
    while (netlists.Count() > 0) {
        std::shared_ptr<CNetList> last = *netlists.Item(netlists.Count());
        if (last) {
            if (SessionSettings::Current().DebugTrace) {
                DocumentAnnouncer::Current().Notice(DocumentNotice::DebugLine(
                    QStringLiteral("Destroying: ") + last->NetlistName()));
            }
            last->Destroy();
        }
        netlists.Remove(netlists.Count());
    }
    state.ReleaseNetlists();

    // Each library is emptied from its last entry before the document releases it.
    state.ComponentLibrary().RemoveFromLast();
    state.ReleaseComponentLibrary();
    state.MacroLibrary().RemoveFromLast();
    state.ReleaseMacroLibrary();

    // The MAIN and current pointers are reset only after the netlists they point at were destroyed
    // and the collection released.
    state.MainNetlist.reset();
    state.CurrentNetlist.reset();
    state.ReleaseNetlistInfos();
    state.ReleaseFeatureCodes();
    state.ReleaseAssemblyOrder();
}

QString GetReleaseText() { return QStringLiteral("Release:  1j"); }

const CComponent* FindComponent(const QString& componentName) {
    // The wanted name and each entry both go through UTrim, so padding and case do not matter; the
    // first match in library order wins.
    const QString wanted = UTrim(componentName);
    for (const CComponent& component : State().ComponentLibrary()) {
        if (UTrim(component.ComponentName) == wanted) return &component;
    }
    return nullptr;
}

QString GetComponentSide(const QString& componentName, int16_t side) {
    const CComponent* component = FindComponent(componentName);
    if (!component) return QString();
    // Only side 1 selects Side1; 0, 2 or any other value gives Side2.
    return side == 1 ? component->Side1 : component->Side2;
}

// Length, not value, decides: "1234" passes and "12345" does not.
bool IsShortNumber(const QString& text) { return Variant::IsNumericText(text) && text.size() < 5; }

bool Increment(int16_t& n) {
    // The check comes before the increment so the signed 16-bit value never wraps: 32766 becomes
    // 32767 with true, and 32767 stays as it is with false.
    if (n == 32767) return false;
    ++n;
    return true;
}

QString HelpManualFile() { return Paths::ProgramDir() + QStringLiteral("/help/index.html"); }
