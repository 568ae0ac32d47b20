#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QUuid>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

// Built twice: with VORN_TEST_CORE for the layers below the windows (a QCoreApplication, no
// window module linked), without it for the tests of the windows (a QApplication).
#ifdef VORN_TEST_CORE
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include <QApplication>

#include "HeadlessTableForm.h"
#include "HeadlessWindows.h"
#include "editors/common/TableWindowRegistry.h"
using TestApplication = QApplication;
#endif

#include "ModelTestWindows.h"
#include "PromptScript.h"
#include "TestEnv.h"
#include "TestSessionDocument.h"
#include "TestSettingsLocation.h"
#include "model/Document.h"
#include "platform/SessionServices.h"

namespace {
std::unique_ptr<QTemporaryDir> g_root;
TestSettingsLocation* g_settings = nullptr;
QString g_home;
QString g_program;
}  // namespace

QString TestEnv::HomeDir() { return g_home; }
QString TestEnv::ProgramDir() { return g_program; }
TestSettingsLocation& TestEnv::Settings() { return *g_settings; }
QString TestEnv::NewTempDir() {
    QString path = g_home + "/tmp-" + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(path);
    return path;
}

#ifdef VORN_TEST_CORE
void ModelTestWindows::Use() {}
void ModelTestWindows::Clear() {}
#else
void ModelTestWindows::Use() {
    HeadlessWindows::Use();
    HeadlessTableForm::FocusLog().clear();
}
void ModelTestWindows::Clear() { HeadlessWindows::Clear(); }
HeadlessTableForm* ModelTestWindows::FormOf(CTable* table) {
    return table ? dynamic_cast<HeadlessTableForm*>(TableFormOf(table)) : nullptr;
}
#endif

int main(int argc, char** argv) {
    // Never touch the real user's home, settings or display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A TMPDIR that is no folder gives an empty temporary path: the tests would make their
    // folders at the root of the file system.
    const QString tmpdir = qEnvironmentVariable("TMPDIR");
    if (!tmpdir.isEmpty() && !QFileInfo(tmpdir).isDir()) {
        fprintf(stderr, "TMPDIR (%s) is no folder: the tests need one of their own.\n",
                qPrintable(tmpdir));
        return 1;
    }
    g_root = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vorn-test-XXXXXX");
    if (!g_root->isValid()) {
        fprintf(stderr, "No temporary folder for the tests in %s: %s\n",
                qPrintable(QDir::tempPath()), qPrintable(g_root->errorString()));
        return 1;
    }
    g_home = g_root->path() + "/home";
    g_program = g_root->path() + "/program";
    QDir().mkpath(g_home + "/.config");
    QDir().mkpath(g_program);
    setenv("HOME", g_home.toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", (g_home + "/.config").toLocal8Bit().constData(), 1);
    setenv("XDG_CACHE_HOME", (g_home + "/.cache").toLocal8Bit().constData(), 1);
    // Qt makes one below the temporary folder when none is set, and leaves it there.
    QDir().mkpath(g_home + "/.runtime");
    QFile::setPermissions(g_home + "/.runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_RUNTIME_DIR", (g_home + "/.runtime").toLocal8Bit().constData(), 1);
    setenv("VORN_PROGRAM_DIR", g_program.toLocal8Bit().constData(), 1);

    QDir data(VORN_DATA_DIR);
    for (const QString& name : data.entryList(QDir::Files)) {
        if (name.startsWith("VORN.") || name.endsWith(".qvt"))
            QFile::copy(data.filePath(name), g_program + "/" + name);
    }

    setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StrictPromptListener);
    TestApplication app(argc, argv);
    TestApplication::setApplicationName("VORN-QEX");
    TestApplication::setOrganizationName("VORN-QEX");
    setlocale(LC_NUMERIC, "C");
    // The tests' own session root, gone before the application, and the last test's document
    // before it: the shell's, held in the root, or the test program's own (a program session a
    // test starts takes a fresh document in it).
    int rc = 0;
    {
        SessionServices services;
        // No administrator's file unless a test writes one: the machine's own is never read.
        TestSettingsLocation settings(QString(), g_root->path() + "/etc/VORN-QEX/VORN-QEX.ini");
        g_settings = &settings;
        rc = RUN_ALL_TESTS();
        DropDocument();  // the last test's document goes while the settings stand
    }
    return rc;
}
