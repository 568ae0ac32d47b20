#include <gtest/gtest.h>

#include <QStringList>

#include "HourglassProbe.h"
#include "ScriptedPrompter.h"
#include "platform/BusyCursor.h"
#include "platform/Clipboard.h"
#include "platform/Prompter.h"
#include "platform/SessionServices.h"

namespace {

// What a session installs and keeps is its own: a session opened inside another starts with the
// stand-ins, and the other's services and state are back, untouched, once it closes.
TEST(SessionServices, ASessionInsideAnotherKeepsItsOwnServicesAndState) {
    ScriptedPrompter outerPrompts;
    const ScopedPrompter outerInstalled(&outerPrompts);
    Clipboard::Current().SetText(QStringLiteral("outer text"));
    const BusyCursor outerBusy;
    {
        SessionServices inner;
        EXPECT_NE(&Prompter::Current(), &outerPrompts);
        // The silent stand-in answers the default button without asking anyone.
        EXPECT_EQ(MsgBox(QStringLiteral("Save?"), MsgButtons::YesNo), MsgResult::Yes);
        EXPECT_EQ(Clipboard::Current().Text(), QString());
        Clipboard::Current().SetText(QStringLiteral("inner text"));
        EXPECT_TRUE(HourglassProbe::Idle());
        const BusyCursor innerBusy;
        EXPECT_TRUE(HourglassProbe::Showing());
    }
    EXPECT_EQ(&Prompter::Current(), &outerPrompts);
    EXPECT_EQ(Clipboard::Current().Text(), QStringLiteral("outer text"));
    EXPECT_TRUE(HourglassProbe::Showing());
    EXPECT_TRUE(outerPrompts.Finish().isEmpty());
    Clipboard::Current().SetText(QString());
}

struct Kept {
    static constexpr SessionLayer kSessionLayer = SessionLayer::App;
    QStringList entries;
};

// A session keeps one object of each type it is asked for, made on first use and gone with it;
// one opened inside another starts without the other's.
TEST(SessionServices, ASessionKeepsOneObjectPerTypeUntilItCloses) {
    SessionServices::Current().Own<Kept>().entries << QStringLiteral("outer");
    {
        SessionServices inner;
        EXPECT_TRUE(SessionServices::Current().Own<Kept>().entries.isEmpty());
        SessionServices::Current().Own<Kept>().entries << QStringLiteral("inner");
        EXPECT_EQ(&SessionServices::Current().Own<Kept>(), &SessionServices::Current().Own<Kept>());
    }
    EXPECT_EQ(SessionServices::Current().Own<Kept>().entries, QStringList{QStringLiteral("outer")});
    SessionServices::Current().Own<Kept>().entries.clear();
}

// The bag goes layer by layer from the top, whatever was made first: an upper layer's object
// finds the lower ones it uses still there. One asked for while another goes goes in its turn.
QStringList& GoneLog() {
    static QStringList log;
    return log;
}
template <SessionLayer L, char Name>
struct Part {
    static constexpr SessionLayer kSessionLayer = L;
    ~Part() { GoneLog() << QString(QChar(Name)); }
};
using PlatformPart = Part<SessionLayer::Platform, 'p'>;
using ModelPart = Part<SessionLayer::Model, 'm'>;
using ShellPart = Part<SessionLayer::Shell, 's'>;
using LatePart = Part<SessionLayer::Model, 'l'>;
struct ShellUsingModel {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Shell;
    ~ShellUsingModel() {
        GoneLog() << QStringLiteral("S");
        SessionServices::Current().Own<LatePart>();
    }
};

TEST(SessionServices, TheBagGoesFromTheTopLayerDownWhateverWasMadeFirst) {
    GoneLog().clear();
    {
        SessionServices session;
        session.Own<PlatformPart>();
        session.Own<ShellPart>();
        session.Own<ModelPart>();
        session.Own<ShellUsingModel>();
    }
    EXPECT_EQ(GoneLog(), QStringList({"S", "s", "l", "m", "p"}));
    GoneLog().clear();
    {
        SessionServices session;
        session.Own<ShellPart>();
        session.Own<ModelPart>();
        session.Own<PlatformPart>();
    }
    EXPECT_EQ(GoneLog(), QStringList({"s", "m", "p"}));
}

// A guard puts back what was installed before it, also a service installed over another.
TEST(SessionServices, AGuardPutsBackTheServiceBeforeIt) {
    ScriptedPrompter first;
    ScriptedPrompter second;
    Prompter* before = &Prompter::Current();
    {
        const ScopedPrompter firstInstalled(&first);
        {
            const ScopedPrompter secondInstalled(&second);
            EXPECT_EQ(&Prompter::Current(), &second);
        }
        EXPECT_EQ(&Prompter::Current(), &first);
    }
    EXPECT_EQ(&Prompter::Current(), before);
}

}  // namespace
