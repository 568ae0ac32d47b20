#pragma once

#include <QFile>
#include <QString>

#include "ShellTestSupport.h"
#include "platform/SettingsStore.h"

// The document commands through the real main window, with real files in temporary folders,
// scripted boxes and file dialogs.
class DocumentCommands : public ShellTest {
protected:
    // Opens a copy of a fixture under `name` through File > Open.
    QString OpenCopy(const QString& name = "WIRING.qvf", const char* fixture = "empty.qvf") {
        const QString path = CopyFixture(fixture, name);
        OpenFile(path);
        return path;
    }
    // Opens the document at `path` through File > Open.
    void OpenFile(const QString& path) {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        EXPECT_EQ(W().Documents().UserOpen(false), OpenOutcome::Opened);
        EXPECT_TRUE(OpenState());
    }
    // Runs a File menu item that shows exactly one box, answered OK; the file dialog it opens
    // first, if any, answers `open` or `save`. Returns the box.
    ScriptedPrompter::Shown OneBoxFrom(const char* item, const QString& open = {},
                                       const QString& save = {}) {
        FileDialogScript dialogs;
        if (!open.isEmpty()) dialogs.ExpectOpen(open);
        if (!save.isEmpty()) dialogs.ExpectSave(save);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK);
        Item(item)->trigger();
        EXPECT_EQ(prompts.Boxes().size(), 1u);
        return prompts.Boxes().empty() ? ScriptedPrompter::Shown{} : prompts.Boxes().front();
    }
    static void Touch(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    static QString Setting(const char* key) {
        return SettingsStore::GetSetting("VORN-QEX", "Default Settings", key);
    }
};
