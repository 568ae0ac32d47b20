#pragma once

#include "platform/FileDialogs.h"

// The program's file dialogs over QFileDialog, parented to the active window.
class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> ShowOpen(const FileDialogRequest& request) override;
    std::optional<QString> ShowSave(const FileDialogRequest& request) override;
};
