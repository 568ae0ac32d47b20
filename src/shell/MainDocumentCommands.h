#pragma once

#include <QString>

#include "platform/SystemPath.h"

class DocumentLock;
class frmMDImain;

// What came of saving the document's changes.
enum class SaveOutcome {
    Saved,     // written to its file
    NotSaved,  // nothing to save (no document, no change) or the user answered No
    Cancelled  // the user cancelled, or the file could not be written: the command stops
};

// What came of File > New or Open.
enum class OpenOutcome {
    Opened,
    Imported,  // an old archive became the open document: its File Settings come next
    Failed,    // the chosen file could not be read (its message shown)
    Cancelled  // no file chosen, a missing file, or a changed or new document left unsaved
};

// The File menu's document commands: New, Open, Save, Save As, Save As Template and Close,
// with the question that saves changes first.
class MainDocumentCommands final {
public:
    explicit MainDocumentCommands(frmMDImain& main) : main_(main) {}
    MainDocumentCommands(const MainDocumentCommands&) = delete;
    MainDocumentCommands& operator=(const MainDocumentCommands&) = delete;

    OpenOutcome UserOpen(bool openNew);
    // After an open that imported an old archive (Imported), once the open has ended: the File
    // Settings window, where the user completes the new document.
    void FollowOpen(OpenOutcome outcome);
    SaveOutcome SaveChanges(bool prompt, bool& saveAs, bool templ);
    // The Save As dialog and its overwrite question; false when the user cancelled either. With
    // `lock`, the chosen name's lock is taken into it before the question (SessionDocumentKeeper::
    // TakeLock): a name another copy holds is refused, and false.
    bool SaveAsDialog(SystemPath& newFileName, bool templ, DocumentLock* lock = nullptr);
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuTemplate_Click();
    void mnuClose_Click();

    // The folder the Open dialog starts in, and Save As for a document with no file of its own
    // yet (the last one used).
    SystemPath RememberedFolder() const { return folder_; }
    void SetFolder(const SystemPath& folder) { folder_ = folder; }

private:
    // Whether the save may go over `path`: yes when the file there is as this copy last read or
    // wrote it (or gone); when another program changed it since, the user is asked.
    static bool WriteOverChangedFile(const SystemPath& path);

    frmMDImain& main_;
    SystemPath folder_;
};
