#pragma once
// The main window with the real compiler library, for Tools > Compile and Tools > Download: each
// compile and download window is closed once its run has ended, and what it showed is kept.
#include <QApplication>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <optional>

#include "CompileWindowEnd.h"
#include "ControlRegistry.h"
#include "DocumentTestAccess.h"
#include "OneWireNetlist.h"
#include "ShellTestSupport.h"
#include "TestEnv.h"
#include "compile/CompilerControl.h"
#include "compile/windows/frmCompiler.h"
#include "compile/windows/frmDownload.h"
#include "model/Document.h"
#include "shell/SessionDocumentKeeper.h"

class CompileDownloadCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        qputenv("WVCOMP_REGISTRY", WriteControlRegistry(VORN_BIN_DIR "/libWVComp.so").toUtf8());
        // No real serial line: the download ends in its port failure.
        SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device1",
                                   TestEnv::NewTempDir() + "/no-tty");
        // Closes each compile and download window once its run has ended, as a user would.
        closer_.setInterval(20);
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* c = qobject_cast<frmCompiler*>(w)) {
                    // The control goes as the window closes.
                    const bool control = c->findChild<CompilerControl*>("WVComp") != nullptr;
                    const CompileKind kind = c->Kind();
                    if (const std::optional<QString> status = CloseWhenOver(*c)) {
                        if (control) ++controls;
                        kinds << kind;
                        lastStatus = *status;
                        ++compiles;
                    }
                } else if (auto* d = qobject_cast<frmDownload*>(w); d && d->Ended()) {
                    ++downloads;
                    lastDownloadStatus = d->Status();
                    lastReason = d->Reason();
                    d->close();
                }
            }
        });
        closer_.start();
    }
    void TearDown() override {
        closer_.stop();
        qunsetenv("WVCOMP_REGISTRY");
        ShellTest::TearDown();
    }

    // Opens a copy of the empty document as `name`, with one wire to compile, and leaves the
    // main window active as a user would. Answers the document's path.
    QString OpenOneWireJob(const char* name = "JOB.qvf") {
        QString path = CopyFixture("empty.qvf", name);
        SessionDocumentKeeper::Open(SystemPath(path), false);
        EXPECT_TRUE(OpenState());
        if (OpenState()) OneWire(*State().MainNetlist());
        W().activateWindow();
        QApplication::setActiveWindow(&W());
        return path;
    }

    // Opens a copy of program.qvf as JOB.qvf, as saved right after its compile: Download is on.
    // Answers the document's path.
    QString OpenCompiledJob() {
        QString path = CopyFixture("program.qvf", "JOB.qvf");
        SessionDocumentKeeper::Open(SystemPath(path), false);
        EXPECT_TRUE(OpenState());
        State().ReadCompileMarks(State().LastCompileDate(), false);
        W().UpdateControls();
        EXPECT_TRUE(Button("Download")->isEnabled());
        return path;
    }

    QTimer closer_;
    int compiles = 0;
    int controls = 0;
    int downloads = 0;
    QList<CompileKind> kinds;
    QString lastStatus;
    QString lastDownloadStatus;
    QString lastReason;
};
