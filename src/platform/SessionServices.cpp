#include "platform/SessionServices.h"

#include <algorithm>
#include <utility>

SessionServices* SessionServices::open_ = nullptr;

SessionServices::SessionServices() : previous_(open_) { open_ = this; }

SessionServices::~SessionServices() {
    Q_ASSERT(open_ == this);
    // The lead object first, while what it reports to stands.
    DestroyLead();
    closing_ = true;
    // What the session made goes while it still answers Current(), the top layer's first (the
    // last made of it first). One made while another goes is destroyed in its turn.
    while (!owned_.empty()) {
        const auto top =
            std::max_element(owned_.rbegin(), owned_.rend(),
                             [](const Owned& a, const Owned& b) { return a.layer < b.layer; });
        Owned going = std::move(*top);
        owned_.erase(std::next(top).base());
    }
    installed_.clear();
    open_ = previous_;
}

void SessionServices::SetLeadObject(void* next, const std::type_info* key, void (*destroy)(void*)) {
    if (next && (closing_ || destroyingLead_)) {
        qFatal(
            "The session's lead object (its document) was made while the session was closing or "
            "another was destroyed");
    }
    DestroyLead();
    if (!next) return;
    lead_ = {next, destroy};
    leadKey_ = key;
}

void SessionServices::DestroyLead() {
    // Once: what its teardown asks to drop goes with it.
    if (!lead_ || destroyingLead_) return;
    destroyingLead_ = true;
    // Answers Lead() while it goes.
    lead_.get_deleter()(lead_.get());
    (void)lead_.release();
    destroyingLead_ = false;
}

void SessionServices::NoneOpen() {
    qFatal("A session service was asked for while no session is open");
}
