#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "TestEnv.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/FormFactories.h"
#include "model/HeadlessMainWindow.h"
#include "model/HeadlessTableForm.h"
#include "model/SharedState.h"
#include "model/modNetlists.h"
#include "platform/SettingsStore.h"

// Base of the model tests: a fresh shared state, the headless windows and dialogs, and a
// private settings folder for every test.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        FormFactories::UseHeadlessForms();
        HeadlessTableForm::FocusLog().clear();
        settingsDir_ = TestEnv::NewTempDir();
        SettingsStore::SetFolder(settingsDir_);
    }
    void TearDown() override {
        ResetSharedState();
        FormFactories::ClearFactories();
        SettingsStore::SetFolder(QString());
    }

    HeadlessMainWindow& Window() { return State().Headless(); }

    // A document as a reader makes it: MAIN, then each named netlist through the main window's
    // AddNetlist, then MAIN selected.
    std::shared_ptr<CNetList> NewDocument(const QStringList& names = {}) {
        std::shared_ptr<CNetList> main = EnsureMainNetlist();
        for (QString name : names) Window().AddNetlist(name);
        QString selected = QStringLiteral("MAIN");
        SelectNetlist(selected);
        State().DocumentOpen = true;
        return main;
    }

    // The headless window of a table.
    static HeadlessTableForm* FormOf(CTable* table) {
        return table ? dynamic_cast<HeadlessTableForm*>(table->TableForm.get()) : nullptr;
    }

    QString settingsDir_;
};
