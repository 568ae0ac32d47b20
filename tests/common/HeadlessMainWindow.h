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
    // The session's: made and following the session's announcer on first use; it goes with the
    // session, after its document.
    static HeadlessMainWindow& Installed();
    HeadlessMainWindow();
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
    // Forgets what it recorded (a test's fresh document starts a fresh record).
    void Clear();

    void DocumentChanged(DocumentChanges changes) override { Announced << changes; }
    void DocumentClosing() override;
    void DocumentNoticed(const DocumentNotice& notice) override;

private:
    void NetlistAdded(const QString& name, int position);
    void NetlistRemoved(const QString& name, int position);
    void NetlistRenamed(const QString& oldName, const QString& newName);
    void NetlistsCleared();
};
