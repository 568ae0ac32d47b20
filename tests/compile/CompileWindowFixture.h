#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <initializer_list>
#include <memory>

#include "CompileWindowEnd.h"
#include "ControlRegistry.h"
#include "DocumentTestAccess.h"
#include "HeadlessWindows.h"
#include "TestEnv.h"
#include "TestSessionObjects.h"
#include "TestSettingsLocation.h"
#include "compile/CompileContext.h"
#include "compile/CompileSource.h"
#include "compile/CompilerLibraries.h"
#include "compile/windows/frmCompiler.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSystemSequenceTable.h"
#include "model/CommSettings.h"
#include "model/Document.h"
#include "model/UserFolders.h"
#include "model/modNetlists.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/SettingsStore.h"
#include "platform/Variant.h"

// A fresh document in a folder whose name holds blanks and lower-case letters, MAIN only, and
// a control library registered for the window.
class CompileWindowTest : public ::testing::Test {
protected:
    void SetUpFor(const QString& library) {
        DocumentTestAccess::OpenEmpty();
        HeadlessWindows::Use();
        TestEnv::Settings().SetFolder(TestEnv::NewTempDir());
        qputenv("WVCOMP_REGISTRY", WriteControlRegistry(library).toUtf8());
        dir = TestEnv::NewTempDir() + QStringLiteral("/My jobs");
        QDir().mkpath(dir);
        State().NamedAs(SystemPath(dir + QStringLiteral("/harness a.qvf")));
        TestSessionObjects::Get().Reset();
        main = EnsureMainNetlist();
    }
    void TearDown() override {
        DropDocument();
        HeadlessWindows::Clear();
        TestEnv::Settings().SetFolder(QString());
        qunsetenv("WVCOMP_REGISTRY");
    }

    // Appends a row of texts to a record array.
    static void Row(RecordArray& grid, std::initializer_list<const char*> cells) {
        const int row = grid.AppendRow();
        int column = 0;
        for (const char* cell : cells) grid.Set(row, column++, Variant(QString::fromUtf8(cell)));
    }
    static void Row(CTable& table, std::initializer_list<const char*> cells) {
        Row(table.gridarray, cells);
    }

    // What the run uses of the session, as the shell hands the compile window the session's: the
    // test program's own folders and support files, and the clock installed now.
    static CompileContext Context() {
        return CompileContext{TestSessionObjects::Get().folders, FileAccess::Current(),
                              TestSessionObjects::Get().support, Clock::Current()};
    }

    // Shows a new window of the compile kind and waits until its run has ended (or it closed
    // itself).
    std::unique_ptr<frmCompiler> Run(CompileSource source = CompileSource::Program(State())) {
        auto w = std::make_unique<frmCompiler>(std::move(source), libraries, Context());
        w->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return CompileRunOver(*w); }, 20000));
        return w;
    }

    QString dir;
    std::shared_ptr<CNetList> main;
    // The session's, as the program holds them, with the build's library as its program folder's.
    CompilerLibraries libraries{SystemPath(QStringLiteral(VORN_BIN_DIR))};
};
