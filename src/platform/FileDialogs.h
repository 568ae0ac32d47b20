#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/PromptsUp.h"
#include "platform/SessionServices.h"
#include "platform/SystemPath.h"

// One open or save dialog.
struct FileDialogRequest {
    QString title;
    SystemPath directory;           // initial folder
    QString fileName;               // initial file name, as the box shows it
    QString filter;                 // Windows style: "Documents|*.qvf;*.qvt|All Files|*.*"
    int filterIndex = 1;            // 1-based pair of `filter` selected at first
    QString defaultSuffix;          // appended when the user types a name without one (no dot)
    bool mustExist = false;         // open: only an existing file may be chosen
    bool confirmOverwrite = false;  // save: the dialog itself asks before replacing a file
};

// The open/save dialogs of the program. The program installs the QFileDialog one at start-up;
// tests install a scripted one. Before one is installed every dialog is cancelled.
class FileDialogs : public CurrentService<FileDialogs> {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or none when the user cancelled.
    virtual std::optional<SystemPath> ShowOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<SystemPath> ShowSave(const FileDialogRequest& request) = 0;

    static std::optional<SystemPath> GetOpenFileName(const FileDialogRequest& request) {
        const PromptsUp up;
        return Current().ShowOpen(request);
    }
    static std::optional<SystemPath> GetSaveFileName(const FileDialogRequest& request) {
        const PromptsUp up;
        return Current().ShowSave(request);
    }

    // "A|*.x;*.y|B|*.z" -> {"A (*.x *.y)", "B (*.z)"}. A pattern list already written in the
    // description ("A (*.x)|*.x") is not repeated.
    static QStringList ConvertFilterList(const QString& windowsFilter);
};
template <>
FileDialogs& CurrentService<FileDialogs>::StandIn();
