/*
 * Exercises CompilerControl against the built compiler library. Before each test, the fixture
 * points the WVCOMP_REGISTRY environment variable at a freshly written registry naming the build's
 * library, and it clears the variable afterwards, so a test that repoints it affects only itself.
 * Each test creates a control from the session's CompilerLibraries, then reads and writes
 * properties and calls members by dispatch id. The tests cover the statuses of refused calls,
 * events arriving as StatusMessage signals, a handler that deletes the control mid-call, and
 * message boxes routed through a handler or the installed Prompter. They also cover finding a
 * class by registration or by the program folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "TestEnv.h"
#include "compile/CompilerControl.h"
#include "compile/CompilerLibraries.h"
#include "compiler/WVComp.h"
#include "platform/Prompter.h"

namespace {

// The build's compiler library; the hand-written registry and the self-registration test both
// point at this path.
const QString kLibrary = QStringLiteral(VORN_BIN_DIR "/libWVComp.so");

// A registry written by hand, in the layout the library's self-registration uses.
QString WriteRegistry(const QString& library) {
    const QString file = TestEnv::NewTempDir() + QStringLiteral("/reg.ini");
    QFile f(file);
    // A failed open is only reported as a test failure; the path is returned regardless.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // Two classes are written, each with a ProgID section mapping to its CLSID and a CLSID section
    // naming the library as InprocServer32. The property page shares the library, which is what
    // lets UnknownOrUncreatableClasses show a registered class that cannot be created as the
    // control.
    f.write(
        "[ProgID\\WVCOMP.WVCompCtrl.1]\n"
        "CLSID={2CBCDA07-F24E-11D1-BB99-444553540000}\n"
        "\n"
        "[CLSID\\{2CBCDA07-F24E-11D1-BB99-444553540000}]\n"
        "ProgID=WVCOMP.WVCompCtrl.1\n"
        "InprocServer32=" +
        library.toUtf8() +
        "\n"
        "[ProgID\\WVCOMP.WVCompPropPage.1]\n"
        "CLSID={2CBCDA08-F24E-11D1-BB99-444553540000}\n"
        "[CLSID\\{2CBCDA08-F24E-11D1-BB99-444553540000}]\n"
        "InprocServer32=" +
        library.toUtf8() + "\n");
    return file;
}

class Adapter : public ::testing::Test {
protected:
    void SetUp() override {
        // Create and Registered look classes up in the file this variable names, so it is set here
        // before any control is made.
        qputenv("WVCOMP_REGISTRY", WriteRegistry(kLibrary).toUtf8());
        work = TestEnv::NewTempDir();
    }
    // Unset after every test so no registry path, including ones a test set itself, carries into
    // later tests.
    void TearDown() override { qunsetenv("WVCOMP_REGISTRY"); }

    // A created control whose files go to the scratch folder.
    std::unique_ptr<CompilerControl> Make() {
        auto c = std::make_unique<CompilerControl>(libraries);
        const Expected<void> created = c->Create();
        EXPECT_TRUE(created) << created.Error().Message().toStdString();
        c->SetProperty(WVCOMP_DISPID_ProgramPath, work);
        return c;
    }

    // This test's scratch folder, made in SetUp and used as the control's ProgramPath.
    QString work;
    // The session's, as the program holds them, with the build's library as its program folder's.
    CompilerLibraries libraries{SystemPath(QStringLiteral(VORN_BIN_DIR))};
};

// Right after creation the defaults read as program name Prog, MaxErrors 100, DwellTime 5.0 and
// events enabled. Non-ASCII names and float values round-trip through SetProperty.
TEST_F(Adapter, CreatesByProgIdAndCallsByDispatchId) {
    auto c = Make();
    EXPECT_EQ(c->Property(WVCOMP_DISPID_ProgramName).toString(), QStringLiteral("Prog"));
    EXPECT_EQ(c->Property(WVCOMP_DISPID_MaxErrors).toInt(), 100);
    EXPECT_EQ(c->Property(WVCOMP_DISPID_DwellTime).toFloat(), 5.0f);
    EXPECT_EQ(c->Property(WVCOMP_DISPID_EventsEnabled).toBool(), true);
    EXPECT_EQ(c->Property(WVCOMP_DISPID_DiagFile2Mask).toInt(), 0x28021084);
    EXPECT_TRUE(c->SetProperty(WVCOMP_DISPID_ProgramName, QStringLiteral("Prüf µ")));
    EXPECT_EQ(c->Property(WVCOMP_DISPID_ProgramName).toString(), QStringLiteral("Prüf µ"));
    EXPECT_TRUE(c->SetProperty(WVCOMP_DISPID_DwellTime, 0.7f));
    EXPECT_EQ(c->Property(WVCOMP_DISPID_DwellTime).toFloat(), 0.7f);

    // status starts at -1 so each expectation shows the control wrote it. An unknown id 99,
    // AddColor with no arguments, and text where MaxErrors takes a number each answer their own
    // status; the unknown id also answers an invalid QVariant.
    qint32 status = -1;
    EXPECT_FALSE(c->Call(99, {}, &status).isValid());
    EXPECT_EQ(static_cast<quint32>(status), 0x80020003u);
    c->Call(WVCOMP_DISPID_AddColor, {}, &status);
    EXPECT_EQ(static_cast<quint32>(status), 0x8002000Eu);
    EXPECT_FALSE(c->SetProperty(WVCOMP_DISPID_MaxErrors, QStringLiteral("many"), &status));
    EXPECT_EQ(static_cast<quint32>(status), 0x80020005u);
}

TEST_F(Adapter, EventsBecomeSignalsInOrder) {
    auto c = Make();
    QStringList seen;
    QObject::connect(c.get(), &CompilerControl::StatusMessage,
                     [&](int type, int level, const QString& msg) {
                         seen << QStringLiteral("%1/%2 %3").arg(type).arg(level).arg(msg);
                     });
    c->SetProperty(WVCOMP_DISPID_EventsMask, 0x39CE0 | 2);
    // Reset begins the listing that is checked for on disk once the control is destroyed.
    c->Call(WVCOMP_DISPID_Reset);
    EXPECT_EQ(c->Call(WVCOMP_DISPID_AddColor, {QStringLiteral("RED")}).toInt(), 0);
    EXPECT_EQ(c->Call(WVCOMP_DISPID_AddEndpoint,
                      {QStringLiteral("J1"), QStringLiteral("1"), QStringLiteral("W1")})
                  .toInt(),
              0);
    // Each Add call raised exactly one status line, delivered synchronously and in call order,
    // with type 1 and level 2.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1/2 STATUS - Loading Wire Colors Table"),
                                 QStringLiteral("1/2 STATUS - Loading Pins Table")}));
    // Reading a circuit when none was added answers empty text.
    EXPECT_EQ(c->Call(WVCOMP_DISPID_GetCircuit, {0}).toString(), QString());
    // The listing the reset began takes its name once the control lets it go.
    c.reset();
    // Prog is the default ProgramName, so the listing appears as Prog.dgn in work.
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/Prog.dgn")));
}

TEST_F(Adapter, ControlSurvivesAHandlerThatDeletesItsOwner) {
    // Made with new rather than Make so the handler can delete it; a unique_ptr would delete it a
    // second time.
    auto* c = new CompilerControl(libraries);
    ASSERT_TRUE(c->Create());
    c->SetProperty(WVCOMP_DISPID_ProgramPath, work);
    c->Call(WVCOMP_DISPID_Reset);
    // QPointer becomes null when the control is destroyed, which is how the deletion is seen after
    // Call returns.
    QPointer<CompilerControl> watch(c);
    int events = 0;
    // The lambda captures c by reference and deletes it inside the signal, so Call carries on
    // after its object is gone.
    QObject::connect(c, &CompilerControl::StatusMessage, [&](int, int, const QString&) {
        ++events;
        delete c;  // the window that owns the control closes mid-call
    });
    qint32 status = -1;
    const QVariant r =
        c->Call(WVCOMP_DISPID_AddCircuit,
                {QStringLiteral("W1"), QStringLiteral("RED"), QStringLiteral("BLU"), 0}, &status);
    // The call still answers status 0 and result 0 although its control was deleted at the first
    // event.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(r.toInt(), 0);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(events, 1);  // the later loading lines of the same call went nowhere
}

TEST_F(Adapter, MessageBoxesOfTheControl) {
    auto c = Make();
    QStringList boxes;
    // Records title, text and style, and answers 1 as the box's result.
    c->SetMessageBoxHandler([&](const QString& text, const QString& title, quint32 style) {
        boxes << title + QStringLiteral("|") + text + QStringLiteral("|") + QString::number(style);
        return 1;
    });
    c->Call(WVCOMP_DISPID_AboutBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(
        QStringLiteral("About VORN Compiler Control|VORN Compiler Control, Version 1.1\n")));
    // The style reaches the handler as a number, here 64.
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("|64")));
}

TEST_F(Adapter, BoxesHandedToThePrompterShowAsTheControlAsks) {
    // Records every box the installed prompter is asked to show and answers OK.
    struct Recorder : Prompter {
        MsgResult ShowMessage(const MessageBoxRequest& r) override {
            shown << r.title + QStringLiteral("|") + r.text;
            return MsgResult::OK;
        }
        void Beep() override {}
        QStringList shown;
    } recorder;
    // Install answers the previous prompter, which is put back right after the call and before any
    // assertion, so a failed assertion cannot leave this local recorder installed.
    Prompter* old = Prompter::Install(&recorder);
    auto c = Make();
    c->SetMessageBoxHandler([](const QString& text, const QString& title, quint32 style) {
        // BoxRequest turns the control's text, title and style into a request; ShowMessageBox
        // hands it to the installed Prompter, and its answer goes back to the control as an int.
        return int(ShowMessageBox(CompilerControl::BoxRequest(text, title, style)));
    });
    c->Call(WVCOMP_DISPID_CompileTest);
    Prompter::Install(old);
    ASSERT_EQ(recorder.shown.size(), 1);
    EXPECT_EQ(recorder.shown[0], QStringLiteral("VORN-QEX|DONE"));
}

// The control shows no box itself: without a handler its boxes are answered unseen (the strict
// prompter fails on any).
TEST_F(Adapter, WithoutAHandlerTheControlShowsNoBox) {
    auto c = Make();
    qint32 status = -1;
    c->Call(WVCOMP_DISPID_CompileTest, {}, &status);
    // Status 0: the box nobody answered did not make the call fail.
    EXPECT_EQ(status, 0);
}

TEST_F(Adapter, UnknownOrUncreatableClasses) {
    CompilerControl c(libraries);
    // An unregistered ProgID fails with a message that starts with that ProgID.
    const Expected<void> unknown = c.Create(QStringLiteral("NOT.Registered.1"));
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(
        unknown.Error().Message().startsWith(QStringLiteral("NOT.Registered.1 is not registered")));
    // The property page is registered with the same library, yet it cannot be created as the
    // control.
    EXPECT_FALSE(c.Create(QStringLiteral("WVCOMP.WVCompPropPage.1")));
    qint32 status = 0;
    // With both creations failed there is nothing to call, so Call answers an invalid value and a
    // non-zero status.
    EXPECT_FALSE(c.Call(WVCOMP_DISPID_Reset, {}, &status).isValid());
    EXPECT_NE(status, 0);
}

// No registration names the control: the library of the program folder the session's libraries
// were made with is loaded, whatever folder the environment names.
TEST_F(Adapter, AnUnregisteredControlIsTheProgramFoldersLibrary) {
    // Points the registry at a file that is never written, so no ProgID is found in it.
    qputenv("WVCOMP_REGISTRY", (work + QStringLiteral("/none.ini")).toUtf8());
    CompilerControl found(libraries);
    const Expected<void> created = found.Create();
    EXPECT_TRUE(created) << (created ? std::string() : created.Error().Message().toStdString());
    // Libraries made with the scratch folder as their program folder look for libWVComp.so there.
    // None exists, and the failure names that path.
    CompilerLibraries elsewhere{SystemPath(work)};
    CompilerControl missing(elsewhere);
    const Expected<void> refused = missing.Create();
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.Error().Message().contains(work + QStringLiteral("/libWVComp.so")))
        << refused.Error().Message().toStdString();
}

TEST_F(Adapter, FindsWhatTheLibraryRegisteredItself) {
    // No file or cfg folder is made here; the library's DllRegisterServer writes the registry at
    // this path.
    const QString file = TestEnv::NewTempDir() + QStringLiteral("/cfg/reg.ini");
    qputenv("WVCOMP_REGISTRY", file.toUtf8());
    QLibrary lib(kLibrary);
    ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
    using Fn = qint32 (*)();
    // DllRegisterServer is resolved by name and called with no arguments; the test requires it to
    // answer 0.
    auto reg = reinterpret_cast<Fn>(lib.resolve("DllRegisterServer"));
    ASSERT_TRUE(reg);
    ASSERT_EQ(reg(), 0);
    const Expected<CompilerControl::Registration> registered =
        CompilerControl::Registered(QStringLiteral("WVCOMP.WVCompCtrl.1"));
    ASSERT_TRUE(registered);
    // The registered library is compared in canonical form, as Registered answers it.
    EXPECT_EQ(registered->library, SystemPath(kLibrary).Canonical());
    EXPECT_EQ(registered->clsid, QStringLiteral("{2CBCDA07-F24E-11D1-BB99-444553540000}"));
    CompilerControl c(libraries);
    const Expected<void> created = c.Create();
    EXPECT_TRUE(created) << created.Error().Message().toStdString();
}

}  // namespace
