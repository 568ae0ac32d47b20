#pragma once

#include <QStringList>
#include <memory>

#include "editors/common/TableFormFactory.h"
#include "legacy/LegacyArchiveImport.h"
#include "legacy/LegacyMemberReaders.h"
#include "reports/TableReportForms.h"
#include "shell/AskedImportDecisions.h"
#include "shell/SessionObjects.h"

class frmMDImain;

// The program's life: made by main() once the application and the session's root exist, it
// starts the session's document afresh and makes the start-up choices (help file, start flags),
// installs the main window as the model's and the document's main window, the window and report
// factories and the old-archive import, and tears the document and its windows down before the
// application ends. Nothing of the program is left installed after it.
class CProgramSession {
public:
    // `arguments`: the program's arguments without the program name; joined by blanks they are
    // the command line whose document the main window opens.
    explicit CProgramSession(const QStringList& arguments = {});
    ~CProgramSession();
    CProgramSession(const CProgramSession&) = delete;
    CProgramSession& operator=(const CProgramSession&) = delete;

    // Shows the main window in its restored placement.
    void Show();

private:
    // The window of every table and each table's report layout, installed for the session.
    TableFormFactory tableForms_;
    TableReportForms reportForms_;
    // The document open command's old-archive import: what it cannot decide itself asked of the
    // user, the archive backed up into the session's folders, the members read by the
    // program's own readers.
    AskedImportDecisions importDecisions_;
    LegacyMemberReaders memberReaders_;
    LegacyArchiveImport archiveImport_{importDecisions_, SessionObjects::Current().folders,
                                       memberReaders_};
    std::unique_ptr<frmMDImain> window_;
};
