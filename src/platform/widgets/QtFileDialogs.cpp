#include "platform/widgets/QtFileDialogs.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "platform/PathText.h"
#include "platform/Prompter.h"

namespace {

// What the dialog would check itself, asked of the name on disk: the dialog cannot find a name
// whose bytes are no UTF-8. False when the user is to choose again.
bool Accepted(const FileDialogRequest& request, bool save, const QString& chosen,
              const SystemPath& onDisk) {
    if (!save && request.mustExist && !PathExists(onDisk)) {
        MsgBox(QStringLiteral("%1\nFile not found.\nPlease verify the correct file name was given.")
                   .arg(GetFileName(chosen)),
               MsgButtons::OKOnly, MsgIcon::Exclamation, request.title);
        return false;
    }
    // A name the dialog can read, it asked about itself.
    if (save && request.confirmOverwrite && onDisk.Text() != chosen && PathExists(onDisk)) {
        return MsgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                          .arg(GetFileName(chosen)),
                      MsgButtons::YesNo, MsgIcon::Exclamation, request.title) == MsgResult::Yes;
    }
    return true;
}

std::optional<SystemPath> Run(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The dialog would refuse a file whose name it cannot read as missing: Accepted checks.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program asks its own overwrite question where it needs one.
    if (save && !request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = FileDialogs::ConvertFilterList(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                              ? request.filterIndex - 1
                              : 0;
        dialog.selectNameFilter(filters[index]);
    }
    // The dialog can go only where Qt can name a folder.
    if (!request.directory.IsEmpty()) {
        dialog.setDirectory(QtNameableFolder(request.directory).Text());
    }
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(ShownName(request.fileName));
    }
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty()) return std::nullopt;
        const QString chosen = files.first();
        const SystemPath onDisk = NameForShown(chosen);
        if (Accepted(request, save, chosen, onDisk)) return onDisk;
    }
}

}  // namespace

std::optional<SystemPath> QtFileDialogs::ShowOpen(const FileDialogRequest& request) {
    return Run(request, false);
}

std::optional<SystemPath> QtFileDialogs::ShowSave(const FileDialogRequest& request) {
    return Run(request, true);
}
