#include "platform/SessionServices.h"

#include <algorithm>
#include <utility>

SessionServices* SessionServices::open_ = nullptr;

SessionServices::SessionServices() : previous_(open_) { open_ = this; }

SessionServices::~SessionServices() {
    Q_ASSERT(open_ == this);
    // A document still open first, while what it reports to stands.
    DestroyDocument();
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

void SessionServices::SetDocument(DocumentHolder next) {
    if (next && (closing_ || destroyingDocument_)) {
        qFatal("A document was made while its session was closing or another was destroyed");
    }
    DestroyDocument();
    if (next) document_ = std::move(next);
}

void SessionServices::DestroyDocument() {
    // Once: what its teardown asks to drop goes with it.
    if (!document_ || destroyingDocument_) return;
    destroyingDocument_ = true;
    // Answers CurrentDocument() while it goes.
    document_.get_deleter()(document_.get());
    (void)document_.release();
    destroyingDocument_ = false;
}

void SessionServices::NoneOpen() {
    qFatal("A session service was asked for while no session is open");
}
