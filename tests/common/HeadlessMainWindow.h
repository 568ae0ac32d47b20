#pragma once

#include <QStringList>
#include <deque>
#include <optional>

#include "model/DocumentAnnouncer.h"

class Document;

// The main window's services without a screen, for tests, which read what was asked of it and
// what the document announced. Its tab list follows the document's netlist reports.
class HeadlessMainWindow : public DocumentObserver {
public:
    // The one of the shared state open now: made, installed as its main window and watching its
    // netlists and announcements on first use; it goes with the session, after its state.
    static HeadlessMainWindow& Installed();
    ~HeadlessMainWindow() override;

    // --- recorded ---
    QList<DocumentChanges> Announced;  // each report of the document, in order
    // Each closing told, in order: whether the document's data was still there.
    QList<bool> Closings;
    QStringList Panels = {QString(), QString(), QString()};  // panels 1..3
    QStringList DebugLines;                                  // the debug window's list
    QStringList Tabs = {QStringLiteral("MAIN")};             // tab captions; tab 0 is always MAIN
    bool SequenceDisplayed = false;
    // A long step's progress, in order: "Progress:<caption>:<maximum>", "ProgressValue:<n>",
    // "ProgressClose".
    QStringList Progress;
    // How many reports held any of `changes`.
    int AnnouncedCount(DocumentChanges changes) const;

    void DocumentChanged(DocumentChanges changes) override { Announced << changes; }
    void DocumentClosing() override;
    void DocumentNoticed(const DocumentNotice& notice) override;
    void AnnouncerDestroyed() override;

private:
    void NetlistAdded(const QString& name, int position);
    void NetlistRemoved(const QString& name, int position);
    void NetlistRenamed(const QString& oldName, const QString& newName);
    void NetlistsCleared();

    DocumentAnnouncer* announcer_ = nullptr;
};
