#include "document/modOpenClose.h"

#include "document/IDocumentShell.h"
#include "document/modDocumentReader.h"
#include "document/modPaths.h"
#include "document/modProgramFile.h"
#include "model/CParamList.h"
#include "model/IMainWindow.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "platform/Prompter.h"

namespace {

// The import the session installed (none in a bare document layer).
struct InstalledImporter {
    OldArchiveImporter importer;
};

OldArchiveImporter& Importer() { return State().LayerData<InstalledImporter>().importer; }

// Drops the netlists and lists (their tabs and menu items follow).
void DiscardDocumentData() { DestroyAllNetlists(); }

// The failure ending: no document is open, and nothing a failed read or import built stays
// behind, so that the next open starts clean.
void FailOpen() {
    SharedState& state = State();
    DiscardDocumentData();
    state.DocumentOpen = false;
    state.MainWindow().SetMousePointer(0);
    state.MainWindow().UpdateControls();
}

}  // namespace

void SetOldArchiveImporter(OldArchiveImporter importer) { Importer() = std::move(importer); }

void OpenDocument(QString& path, bool asNew) {
    SharedState& state = State();
    CloseDocument();
    // A PID import that failed leaves its netlists behind while no document counts as open,
    // so closing did nothing: the new document must not start from them.
    if (state.MainNetlist || (state.HasNetlists() && state.Netlists().Count() > 0)) {
        DiscardDocumentData();
    }
    state.ParamList().LoadFilePropertyParameters();
    state.DocumentOpen = true;
    state.MainWindow().UpdateControls();
    UpdateDocumentState();
    SetModified(false);

    const QString ext = GetExtension(path).toUpper();
    // Without the legacy import installed (headless uses) an archive is an unknown extension.
    if (ext == QLatin1String("VOR") && Importer()) {
        if (Importer()(path) == 7) return FailOpen();
    } else if (ext != QLatin1String("QVT") && ext != QLatin1String("QVF")) {
        MsgBox(QStringLiteral("Invalid file extention - .") + ext, MsgButtons::OKOnly,
               MsgIcon::Critical, QStringLiteral("Abort File Open"));
        return FailOpen();
    } else {
        if (ReadDocument(path) == 7) return FailOpen();
        if (ext == QLatin1String("QVT") && asNew) {
            path = state.ParamList().Val(QStringLiteral("ProgramsDirectory")).ToString() +
                   QStringLiteral("/New.qvt");
        }
    }
    if (ext == QLatin1String("QVT") || ext == QLatin1String("QVF")) state.DocumentPath = path;
    IDocumentShell::Current().SetCaption(QStringLiteral("Quarvel VORN-QEX - ") +
                                         GetFileName(state.DocumentPath));
    state.MainWindow().UpdateControls();
}

void CloseDocument() {
    SharedState& state = State();
    if (!state.DocumentOpen) return;
    IMainWindow& window = state.MainWindow();
    IDocumentShell& shell = IDocumentShell::Current();
    window.SetMousePointer(11);
    DeleteProgramFiles(state.DocumentPath);
    state.DocumentOpen = false;
    state.DocumentPath.clear();
    window.UpdateControls();
    window.ShowHideButton(true);
    shell.ResetMainWindow();
    UpdateDocumentState();
    DestroyAllNetlists();
    window.UpdateControls();
    window.SetMousePointer(0);
}

bool IsNewOrTemplate(const QString& path) {
    const QString ext = GetExtension(path).toUpper();
    return ext == QLatin1String("~VT") || ext == QLatin1String("QVT") ||
           GetBaseName(path).toUpper() == QLatin1String("NEW");
}
