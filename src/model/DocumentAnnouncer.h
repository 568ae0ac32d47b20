#pragma once

#include <QFlags>
#include <vector>

#include "model/NetlistCollection.h"
#include "platform/SessionServices.h"

class CNetList;
class CTable;
class Document;

// What changed in the open document, as its observers are told.
enum class DocumentChange : unsigned {
    Opened = 0x1,           // a document is open now
    Closed = 0x2,           // no document is open now
    Saved = 0x4,            // written, perhaps under another path (DocumentPath)
    Modified = 0x8,         // the modified mark or the compile state (DocumentModified,
                            // ChangedSinceCompile, LastCompileDate)
    CurrentNetlist = 0x10,  // CurrentNetlist was chosen
    Netlists = 0x20,        // netlists added, removed or renamed
    Settings = 0x40,        // parameters that decide which tables a netlist offers
    Rows = 0x80,            // rows of a table were added or removed (the record count)
};
Q_DECLARE_FLAGS(DocumentChanges, DocumentChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(DocumentChanges)

// What the windows must follow at once, told as it happens (even inside a batch), in the order
// it happens: the work going on, and what happens to the netlists and tables they show.
struct DocumentNotice {
    enum class Kind {
        StatusText,          // `text` in status bar panel `panel` (counted from 1)
        DebugLine,           // `text` added to the debug window's list
        SequenceButton,      // MAIN's Sequence window shows (`shown`) or not: the button offers the
                             // other
        NetlistHidden,       // `netlist` stops being the current one, or is about to go
        NetlistShown,        // `netlist` became the current one
        NetlistClosing,      // `netlist` is being torn down: what shows its tables goes first
        NetlistsDestroying,  // every netlist is about to be torn down (the document closes)
        NetlistAdded,        // netlist `text` was added at `position` (MAIN is 1)
        NetlistRemoved,      // netlist `text` was taken from `position`
        NetlistRenamed,      // netlist `oldText` is called `text` now
        NetlistDeleted,      // netlist `text` is deleted from the document (no close or undo
                             // takes it): what keeps its name forgets it
        NetlistsCleared,     // every netlist was taken away
        TableDestroyed,      // `table` is destroyed: what shows it goes now
        // A long step outside the event loop shows its progress: caption `text`, from 0 to
        // `maximum`; it reached `value` (painted at once); it has ended.
        ProgressShown,
        ProgressValue,
        ProgressClosed,
    };
    Kind kind = Kind::StatusText;
    int panel = 0;
    QString text;
    bool shown = false;
    CNetList* netlist = nullptr;
    CTable* table = nullptr;
    int position = 0;
    QString oldText;
    int value = 0;
    int maximum = 0;

    static DocumentNotice StatusText(int panel, const QString& text) {
        DocumentNotice notice = Of(Kind::StatusText);
        notice.panel = panel;
        notice.text = text;
        return notice;
    }
    static DocumentNotice DebugLine(const QString& text) {
        DocumentNotice notice = Of(Kind::DebugLine);
        notice.text = text;
        return notice;
    }
    static DocumentNotice SequenceButton(bool shown) {
        DocumentNotice notice = Of(Kind::SequenceButton);
        notice.shown = shown;
        return notice;
    }
    static DocumentNotice ProgressShown(const QString& caption, int maximum) {
        DocumentNotice notice = Of(Kind::ProgressShown);
        notice.text = caption;
        notice.maximum = maximum;
        return notice;
    }
    static DocumentNotice ProgressValue(int value) {
        DocumentNotice notice = Of(Kind::ProgressValue);
        notice.value = value;
        return notice;
    }
    static DocumentNotice About(Kind kind, CNetList* netlist = nullptr, CTable* table = nullptr) {
        DocumentNotice notice = Of(kind);
        notice.netlist = netlist;
        notice.table = table;
        return notice;
    }
    static DocumentNotice Netlist(Kind kind, const QString& name, int position = 0,
                                  const QString& oldName = QString()) {
        DocumentNotice notice = Of(kind);
        notice.text = name;
        notice.position = position;
        notice.oldText = oldName;
        return notice;
    }

private:
    static DocumentNotice Of(Kind kind) {
        DocumentNotice notice;
        notice.kind = kind;
        return notice;
    }
};

// Told once for each change, or once at the end of a batch with every change it held.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void DocumentChanged(DocumentChanges changes) = 0;
    // The open document is closing and its data is still there: what shows or holds it lets go
    // now (told at once, even inside a batch).
    virtual void DocumentClosing() {}
    // A notice of the work going on (told at once).
    virtual void DocumentNoticed(const DocumentNotice& notice) { (void)notice; }
    // Asked for with TellWhenSettled: the report gathered then has been told.
    virtual void DocumentSettled() {}
};

// Tells its observers what changed in the document. The session keeps one for its life, so
// that what follows the document (the main window, the table-window registry) subscribes once;
// it watches the netlists of the document open now (Document binds and releases it). The
// netlists' own reports count as a change of the netlists. While a batch is open, changes are
// gathered and told once, when the outermost batch ends: an operation that changes many things
// (an open, a close, an import, a stored row, a compile run) is followed by one report. What
// the tables report marks the document modified (TableChanged), except while a NotAnEdit is
// open.
class DocumentAnnouncer final : public NetlistCollectionObserver {
public:
    // The session's one is kept in its bag (the shell's SessionAnnouncer), with the model's
    // objects: it outlives what follows it from the layers above.
    static constexpr SessionLayer kSessionLayer = SessionLayer::Model;

    DocumentAnnouncer() = default;
    ~DocumentAnnouncer() override;
    DocumentAnnouncer(const DocumentAnnouncer&) = delete;
    DocumentAnnouncer& operator=(const DocumentAnnouncer&) = delete;

    // Watches `netlists` (the document made now) instead of those watched before.
    void Watch(NetlistCollection* netlists);
    // Stops watching `netlists` (their document goes); nothing when it watches others.
    void Release(NetlistCollection* netlists);

    void Announce(DocumentChanges changes);
    // Tells every observer at once that the open document is closing (DocumentClosing).
    void AnnounceClosing();
    // Tells every observer the notice at once (DocumentNoticed).
    void Notice(const DocumentNotice& notice);
    // `observer` is told DocumentSettled once the report being gathered has been told (after
    // the outermost batch), or at once when none is: what follows state of its own besides the
    // document's (the windows') follows once per command, after the document's report.
    void TellWhenSettled(DocumentObserver* observer);
    // An observer removes itself before it dies.
    void AddObserver(DocumentObserver* observer);
    void RemoveObserver(DocumentObserver* observer);

    // Gathers the changes made during its life into one report.
    class Batch {
    public:
        explicit Batch(DocumentAnnouncer& announcer);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        DocumentAnnouncer& announcer_;
    };

    // While one lives, what the tables report is no edit of the user's: a document being read,
    // built or torn down, or put back as it was, does not become modified by it.
    class NotAnEdit {
    public:
        explicit NotAnEdit(DocumentAnnouncer& announcer);
        ~NotAnEdit();
        NotAnEdit(const NotAnEdit&) = delete;
        NotAnEdit& operator=(const NotAnEdit&) = delete;

    private:
        DocumentAnnouncer& announcer_;
    };
    // Whether changes are gathered now for a later report (a batch open, or a report being
    // told): what shows them may wait for that report.
    bool Gathering() const { return depth_ > 0; }
    // Whether a table's change counts as an edit now (no NotAnEdit open).
    bool EditsCount() const { return notAnEdit_ == 0; }
    // Whether the teardown of the document's netlists and tables is told as debug lines
    // ("Destroying: ", "DESTROY: "): the debug window turns it on for the session's announcer.
    bool TracesTeardown() const { return tracesTeardown_; }
    void SetTracesTeardown(bool traces) { tracesTeardown_ = traces; }

    // --- the netlists' report: told at once (the tab strip follows each), then announced ---
    void NetlistAdded(const QString& name, int position) override;
    void NetlistRemoved(const QString& name, int position) override;
    void NetlistRenamed(const QString& oldName, const QString& newName) override;
    void NetlistsCleared() override;

private:
    void Deliver();
    // Calls tell(observer) for each observer now.
    template <class Tell>
    void TellAtOnce(Tell&& tell);

    NetlistCollection* netlists_ = nullptr;  // watched: the open document's
    std::vector<DocumentObserver*> observers_;
    std::vector<DocumentObserver*> settling_;  // waiting for DocumentSettled
    DocumentChanges pending_;
    int depth_ = 0;  // open batches, and 1 while a report is told
    int notAnEdit_ = 0;
    bool tracesTeardown_ = false;
};

// Tell the announcer of its document what happens to a netlist or a table (at once).
void AnnounceNetlistHidden(CNetList& netlist);
void AnnounceNetlistClosing(CNetList& netlist);
void AnnounceNetlistsDestroying(Document& document);
void AnnounceTableDestroyed(CTable& table);
