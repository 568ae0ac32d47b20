#include "model/DocumentAnnouncer.h"

#include <QVarLengthArray>
#include <algorithm>

#include "model/Document.h"

DocumentAnnouncer::DocumentAnnouncer(NetlistCollection& netlists) : netlists_(netlists) {
    netlists_.AddObserver(this);
}

DocumentAnnouncer::~DocumentAnnouncer() {
    netlists_.RemoveObserver(this);
    // An observer told may remove itself: each is taken off first.
    while (!observers_.empty()) {
        DocumentObserver* observer = observers_.back();
        observers_.pop_back();
        observer->AnnouncerDestroyed();
    }
}

void DocumentAnnouncer::Announce(DocumentChanges changes) {
    pending_ |= changes;
    if (depth_ == 0) Deliver();
}

template <class Tell>
void DocumentAnnouncer::TellAtOnce(Tell&& tell) {
    if (observers_.empty()) return;
    // A copy (on the stack: a notice comes for every table destroyed): an observer may come or
    // go while it is told.
    const QVarLengthArray<DocumentObserver*, 8> observers(observers_.begin(), observers_.end());
    for (DocumentObserver* observer : observers) {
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
    Notice(DocumentNotice::Netlist(DocumentNotice::Kind::NetlistAdded, name, position));
    Announce(DocumentChange::Netlists);
}

void DocumentAnnouncer::NetlistRemoved(const QString& name, int position) {
    Notice(DocumentNotice::Netlist(DocumentNotice::Kind::NetlistRemoved, name, position));
    Announce(DocumentChange::Netlists);
}

void DocumentAnnouncer::NetlistRenamed(const QString& oldName, const QString& newName) {
    Notice(DocumentNotice::Netlist(DocumentNotice::Kind::NetlistRenamed, newName, 0, oldName));
    Announce(DocumentChange::Netlists);
}

void DocumentAnnouncer::NetlistsCleared() {
    Notice(DocumentNotice::About(DocumentNotice::Kind::NetlistsCleared));
    Announce(DocumentChange::Netlists);
}

void DocumentAnnouncer::AddObserver(DocumentObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void DocumentAnnouncer::RemoveObserver(DocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void DocumentAnnouncer::Deliver() {
    // What an observer changes while it is told comes in the next round, not inside this one.
    ++depth_;
    while (pending_) {
        const DocumentChanges changes = pending_;
        pending_ = {};
        TellAtOnce([changes](DocumentObserver& observer) { observer.DocumentChanged(changes); });
    }
    --depth_;
}

DocumentAnnouncer::Batch::Batch() : Batch(State().Announcer()) {}

DocumentAnnouncer::Batch::Batch(DocumentAnnouncer& announcer) : announcer_(announcer) {
    ++announcer_.depth_;
}

DocumentAnnouncer::Batch::~Batch() {
    if (--announcer_.depth_ == 0 && announcer_.pending_) announcer_.Deliver();
}

DocumentAnnouncer::NotAnEdit::NotAnEdit() : NotAnEdit(State().Announcer()) {}

DocumentAnnouncer::NotAnEdit::NotAnEdit(DocumentAnnouncer& announcer) : announcer_(announcer) {
    ++announcer_.notAnEdit_;
}

DocumentAnnouncer::NotAnEdit::~NotAnEdit() { --announcer_.notAnEdit_; }

namespace {
// Told to the state open now; a netlist or table that outlives every state has no one to tell.
void NoticeNow(DocumentNotice::Kind kind, CNetList* netlist = nullptr, CTable* table = nullptr) {
    if (Document* state = OpenState()) {
        state->Announcer().Notice(DocumentNotice::About(kind, netlist, table));
    }
}
}  // namespace

void AnnounceNetlistHidden(CNetList& netlist) {
    NoticeNow(DocumentNotice::Kind::NetlistHidden, &netlist);
}

void AnnounceNetlistShown(CNetList& netlist) {
    NoticeNow(DocumentNotice::Kind::NetlistShown, &netlist);
}

void AnnounceNetlistClosing(CNetList& netlist) {
    NoticeNow(DocumentNotice::Kind::NetlistClosing, &netlist);
}

void AnnounceNetlistsDestroying() { NoticeNow(DocumentNotice::Kind::NetlistsDestroying); }

void AnnounceTableDestroyed(CTable& table) {
    NoticeNow(DocumentNotice::Kind::TableDestroyed, nullptr, &table);
}
