#include "platform/widgets/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace {

std::optional<QString> Run(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && request.mustExist ? QFileDialog::ExistingFile
                                                  : QFileDialog::AnyFile);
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
    if (!request.directory.isEmpty())
        dialog.setDirectory(QDir::fromNativeSeparators(request.directory));
    if (!request.fileName.isEmpty())
        dialog.selectFile(QDir::fromNativeSeparators(request.fileName));
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace

std::optional<QString> QtFileDialogs::ShowOpen(const FileDialogRequest& request) {
    return Run(request, false);
}

std::optional<QString> QtFileDialogs::ShowSave(const FileDialogRequest& request) {
    return Run(request, true);
}
