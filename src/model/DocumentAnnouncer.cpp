/*
 * Fans document changes and immediate notices out to a list of observers, and relays the watched
 * netlist collection's reports as both a notice and a Netlists change. Changes gather in pending_
 * and are delivered by Deliver only while depth_ is zero. A Batch raises depth_ for its life and
 * delivers when the outermost one closes. Deliver itself holds depth_ up, so what observers
 * announce while being told waits for the next round of its loop. Notices and closing skip the
 * gathering entirely, and the free functions route netlist and table events to the announcer of
 * the owning document.
 */
#include "model/DocumentAnnouncer.h"

#include <QVarLengthArray>
#include <algorithm>
#include <utility>

#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"

DocumentAnnouncer::~DocumentAnnouncer() {
    // Unsubscribe so the collection keeps no pointer to this announcer once it is gone.
    if (netlists_) netlists_->RemoveObserver(this);
}

void DocumentAnnouncer::Watch(NetlistCollection* netlists) {
    // Watching the same collection again does nothing, so the subscription is not dropped and
    // added back.
    if (netlists_ == netlists) return;
    if (netlists_) netlists_->RemoveObserver(this);
    netlists_ = netlists;
    if (netlists_) netlists_->AddObserver(this);
}

void DocumentAnnouncer::Release(NetlistCollection* netlists) {
    // Only the collection watched now is let go; a release for one already replaced leaves the new
    // one watched.
    if (netlists_ == netlists) Watch(nullptr);
}

void DocumentAnnouncer::Announce(DocumentChanges changes) {
    pending_ |= changes;
    // Inside a batch or a running delivery the change only accumulates: Announce(Rows) then
    // Announce(Modified) inside a Batch ends as one DocumentChanged(Rows|Modified).
    if (depth_ == 0) Deliver();
}

template <class Tell>
void DocumentAnnouncer::TellAtOnce(Tell&& tell) {
    if (observers_.empty()) return;
    // A copy (on the stack: a notice comes for every table destroyed): an observer may come or
    // go while it is told.
    const QVarLengthArray<DocumentObserver*, 8> observers(observers_.begin(), observers_.end());
    for (DocumentObserver* observer : observers) {
        // Skips observers that an earlier observer removed during this round; observers added
        // during it are not told until the next call.
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) {
            tell(*observer);
        }
    }
}

void DocumentAnnouncer::AnnounceClosing() {
    TellAtOnce([](DocumentObserver& observer) { observer.DocumentClosing(); });
}

void DocumentAnnouncer::Notice(const DocumentNotice& notice) {
    TellAtOnce([&notice](DocumentObserver& observer) { observer.DocumentNoticed(notice); });
}

void DocumentAnnouncer::NetlistAdded(const QString& name, int position) {
    // The notice goes out at once so the tab strip follows each step, while the Netlists flag may
    // wait for a batch to end.
    Notice(DocumentNotice::Netlist(DocumentNotice::Kind::NetlistAdded, name, position));
    Announce(DocumentChange::Netlists);
}

void DocumentAnnouncer::NetlistRemoved(const QString& name, int position) {
    Notice(DocumentNotice::Netlist(DocumentNotice::Kind::NetlistRemoved, name, position));
    Announce(DocumentChange::Netlists);
}

void DocumentAnnouncer::NetlistRenamed(const QString& oldName, const QString& newName) {
    // A rename has no position, so 0 is passed.
    Notice(DocumentNotice::Netlist(DocumentNotice::Kind::NetlistRenamed, newName, 0, oldName));
    Announce(DocumentChange::Netlists);
}

void DocumentAnnouncer::NetlistsCleared() {
    Notice(DocumentNotice::About(DocumentNotice::Kind::NetlistsCleared));
    Announce(DocumentChange::Netlists);
}

void DocumentAnnouncer::AddObserver(DocumentObserver* observer) {
    // A second add of the same observer is ignored, so each is told once per event.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void DocumentAnnouncer::RemoveObserver(DocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
    // A removed observer also loses any settled request it still had waiting.
    settling_.erase(std::remove(settling_.begin(), settling_.end(), observer), settling_.end());
}

void DocumentAnnouncer::TellWhenSettled(DocumentObserver* observer) {
    if (std::find(settling_.begin(), settling_.end(), observer) == settling_.end()) {
        settling_.push_back(observer);
    }
    // With no batch open this runs Deliver with nothing pending, which tells the observer settled
    // at once.
    if (depth_ == 0) Deliver();
}

void DocumentAnnouncer::Deliver() {
    // What an observer changes while it is told comes in the next round, not inside this one;
    // those waiting for the report to settle are told when no change is left.
    ++depth_;
    // Pending changes always go first; settled observers are told only once no change is left, and
    // if they announce more, another round starts.
    while (pending_ || !settling_.empty()) {
        if (pending_) {
            const DocumentChanges changes = pending_;
            // Cleared before telling, so changes announced by observers during the call gather
            // afresh for the next iteration.
            pending_ = {};
            TellAtOnce(
                [changes](DocumentObserver& observer) { observer.DocumentChanged(changes); });
            continue;
        }
        // Emptying settling_ first means observers that ask again during DocumentSettled wait for
        // a later round instead of growing the list being walked.
        const std::vector<DocumentObserver*> waiting = std::exchange(settling_, {});
        for (DocumentObserver* observer : waiting) {
            if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) {
                observer->DocumentSettled();
            }
        }
    }
    --depth_;
}

DocumentAnnouncer::Batch::Batch(DocumentAnnouncer& announcer) : announcer_(announcer) {
    ++announcer_.depth_;
}

DocumentAnnouncer::Batch::~Batch() {
    // Delivers only when this closes the outermost batch and something is waiting; the check on
    // depth_ comes first, so nested batches just count down.
    if (--announcer_.depth_ == 0 && (announcer_.pending_ || !announcer_.settling_.empty())) {
        announcer_.Deliver();
    }
}

DocumentAnnouncer::NotAnEdit::NotAnEdit(DocumentAnnouncer& announcer) : announcer_(announcer) {
    // A counter, so NotAnEdit scopes nest; edits count again only when all of them have ended.
    ++announcer_.notAnEdit_;
}

DocumentAnnouncer::NotAnEdit::~NotAnEdit() { --announcer_.notAnEdit_; }

namespace {
// Told to the announcer of the netlist's document; a netlist of none (a bare one, or one torn
// down) has nobody to tell.
void NoticeNow(DocumentNotice::Kind kind, const CNetList* holder, CNetList* netlist = nullptr,
               CTable* table = nullptr) {
    // With no holder or no owning document, the notice is dropped.
    if (const Document* document = holder ? holder->OwningDocument() : nullptr) {
        document->Announcer().Notice(DocumentNotice::About(kind, netlist, table));
    }
}
}  // namespace

void AnnounceNetlistHidden(CNetList& netlist) {
    NoticeNow(DocumentNotice::Kind::NetlistHidden, &netlist, &netlist);
}

void AnnounceNetlistClosing(CNetList& netlist) {
    NoticeNow(DocumentNotice::Kind::NetlistClosing, &netlist, &netlist);
}

void AnnounceNetlistsDestroying(Document& document) {
    document.Announcer().Notice(DocumentNotice::About(DocumentNotice::Kind::NetlistsDestroying));
}

void AnnounceTableDestroyed(CTable& table) {
    // The holding netlist only locates the document; the notice carries the table and no netlist.
    NoticeNow(DocumentNotice::Kind::TableDestroyed, table.HoldingNetlist(), nullptr, &table);
}
