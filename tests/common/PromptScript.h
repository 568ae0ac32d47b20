#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ScriptedFileDialogs.h"
#include "ScriptedPrompter.h"
#include "platform/FileDialogs.h"

// Test glue for the prompt seams: failures of the scripted doubles become test failures.
//
//   PromptScript prompts;                       // installed until the end of the scope
//   prompts.ExpectMessage(MsgResult::Yes, "Save changes");
//   ... code under test ...                     // an unexpected box fails the test
//                                               // an unused answer fails it at scope end
namespace prompt_script_detail {
inline void Report(const QString& message) { ADD_FAILURE() << message.toStdString(); }
}  // namespace prompt_script_detail

class PromptScript : public ScriptedPrompter {
public:
    PromptScript() : ScriptedPrompter(&prompt_script_detail::Report), guard_(this) {}
    ~PromptScript() override { Finish(); }

private:
    ScopedPrompter guard_;
};

class FileDialogScript : public ScriptedFileDialogs {
public:
    FileDialogScript()
        : ScriptedFileDialogs(&prompt_script_detail::Report),
          previous_(FileDialogs::Install(this)) {}
    ~FileDialogScript() override {
        Finish();
        FileDialogs::Install(previous_);
    }

private:
    FileDialogs* previous_;
};

// Every test starts with prompters that expect nothing: any box or file dialog a test did not
// script fails it. The shared test main installs this listener.
class StrictPromptListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        prompter_ = std::make_unique<ScriptedPrompter>(&prompt_script_detail::Report);
        dialogs_ = std::make_unique<ScriptedFileDialogs>(&prompt_script_detail::Report);
        Prompter::Install(prompter_.get());
        FileDialogs::Install(dialogs_.get());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        Prompter::Install(nullptr);
        FileDialogs::Install(nullptr);
        prompter_.reset();
        dialogs_.reset();
    }

private:
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<ScriptedFileDialogs> dialogs_;
};
