#pragma once

#include <memory>

class Document;
class DocumentAnnouncer;

// One open document or none, and the one way it is made and ended: whoever holds a session's
// document keeps one (the shell in the program's session root, a test program of the core for
// its run). It is handed the announcer its documents tell and looks nothing up.
class DocumentSlot {
public:
    explicit DocumentSlot(DocumentAnnouncer& announcer);
    // A document still open is torn down as a close tears it down, and not announced.
    ~DocumentSlot();
    DocumentSlot(const DocumentSlot&) = delete;
    DocumentSlot& operator=(const DocumentSlot&) = delete;

    // The open document, or nullptr while none is.
    Document* Open() const { return document_.get(); }
    // A fresh empty document telling the announcer becomes the open one and is announced as
    // opened; one open before is ended first (the caller closes it before it makes another).
    // Making one while one is torn down is a program error.
    Document& Make();
    // The open document is ended and announced as closed; nothing when none is open.
    void Drop();

private:
    // The open document goes: its data is torn down first (DestroyAllNetlists, the netlists from
    // the last to MAIN, each telling what shows its tables) while it is still the open one. Once:
    // what its teardown asks to drop goes with it.
    void End();

    DocumentAnnouncer& announcer_;
    std::unique_ptr<Document> document_;
    bool ending_ = false;
};
