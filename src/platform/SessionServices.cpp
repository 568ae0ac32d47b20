#include "platform/SessionServices.h"

#include <algorithm>
#include <utility>

SessionServices* SessionServices::open_ = nullptr;

SessionServices::SessionServices() : previous_(open_) { open_ = this; }

SessionServices::~SessionServices() {
    Q_ASSERT(open_ == this);
    // The document first, while what it reports to stands; one asked for while it goes is made
    // fresh, and goes after it.
    DocumentHolder(std::move(document_)).reset();
    closing_ = true;
    document_.reset();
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

void SessionServices::ReplaceDocument(DocumentHolder next) {
    if (closing_) qFatal("The document was asked for while its session was closing");
    DocumentHolder old = std::exchange(document_, std::move(next));
    old.reset();
}

void SessionServices::NoneOpen() {
    qFatal("A session service was asked for while no session is open");
}
