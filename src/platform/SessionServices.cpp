#include "platform/SessionServices.h"

#include <utility>

namespace {
// The scope open now; scopes nest, each remembering the one before.
SessionServices* g_open = nullptr;
}  // namespace

SessionServices::SessionServices() : previous_(g_open) { g_open = this; }

SessionServices::~SessionServices() {
    Q_ASSERT(g_open == this);
    // The document first, while what it reports to stands; one asked for while it goes is made
    // fresh, and goes after it.
    DocumentHolder(std::move(document_)).reset();
    closing_ = true;
    document_.reset();
    // What the session made goes while it still answers Current(): the last made first.
    while (!owned_.empty()) {
        Owned last = std::move(owned_.back());
        owned_.pop_back();
    }
    installed_.clear();
    g_open = previous_;
}

void SessionServices::ReplaceDocument(DocumentHolder next) {
    if (closing_) qFatal("The document was asked for while its session was closing");
    DocumentHolder old = std::exchange(document_, std::move(next));
    old.reset();
}

SessionServices& SessionServices::Current() {
    if (!g_open) qFatal("A session service was asked for while no session is open");
    return *g_open;
}

bool SessionServices::IsOpen() { return g_open != nullptr; }
