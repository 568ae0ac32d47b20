#pragma once

#include "platform/FileDialogs.h"

// The program's file dialogs over QFileDialog, parented to the active window.
class QtFileDialogs : public FileDialogs {
public:
    std::optional<SystemPath> ShowOpen(const FileDialogRequest& request) override;
    std::optional<SystemPath> ShowSave(const FileDialogRequest& request) override;
};
