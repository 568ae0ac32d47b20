// The open document's state as it starts, and the marks and texts it tells the windows:
// modified, the record count, the status panels.
#include <gtest/gtest.h>

#include <optional>

#include "ModelTestFixture.h"
#include "model/CParamList.h"
#include "model/DocumentAnnouncer.h"
#include "model/StatusText.h"

namespace {

class DocumentMarks : public ModelTest {};

TEST_F(DocumentMarks, StartValues) {
    const Document& s = State();
    EXPECT_TRUE(s.DocumentPath().IsEmpty());
    EXPECT_EQ(s.LastCompileDate(), 0);
    EXPECT_FALSE(s.ChangedSinceCompile());
    EXPECT_FALSE(s.DocumentModified());
    EXPECT_EQ(s.MainNetlist(), nullptr);
    EXPECT_EQ(s.CurrentNetlist(), nullptr);
    EXPECT_FALSE(s.HasNetlists());
}

TEST_F(DocumentMarks, SetModified) {
    SetModified(true);
    EXPECT_TRUE(IsModified());
    EXPECT_TRUE(State().ChangedSinceCompile());
    SetModified(false);
    EXPECT_FALSE(IsModified());
    EXPECT_TRUE(State().ChangedSinceCompile());  // only a compile clears it
    EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Modified), 2);
}

// What is no table row marks the document as an edit does, and is no edit while a read or a
// restore keeps edits out; what it tells besides is told either way.
TEST_F(DocumentMarks, EditsOfWhatIsNoTableRow) {
    struct Case {
        const char* name;
        bool notAnEdit;
        bool modifiedAfter;
    };
    for (const Case& c : {Case{"an edit", false, true}, Case{"within NotAnEdit", true, false}}) {
        SetModified(false);
        Window().Announced.clear();
        {
            std::optional<DocumentAnnouncer::NotAnEdit> quiet;
            if (c.notAnEdit) quiet.emplace(State().Announcer());
            State().SetParameters({{QStringLiteral("Notes"), Variant(QStringLiteral("n"))}});
        }
        EXPECT_EQ(IsModified(), c.modifiedAfter) << c.name;
        EXPECT_EQ(State().ParamList().Val(QStringLiteral("Notes")).ToString(), "n") << c.name;
        EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Settings), 1) << c.name;
        EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Modified), c.modifiedAfter ? 1 : 0)
            << c.name;
    }
}

TEST_F(DocumentMarks, StatusPanels) {
    SetStatusText(State().Announcer(), QStringLiteral("hello"));
    EXPECT_EQ(Window().Panels[2], "hello");
    SetPanelText(State().Announcer(), 1, QStringLiteral("one"));
    SetPanelText(State().Announcer(), 4, QStringLiteral("ignored"));
    SetPanelText(State().Announcer(), 0, QStringLiteral("ignored"));
    EXPECT_EQ(Window().Panels, QStringList({"one", "", "hello"}));
    ClearStatusText(State().Announcer());
    EXPECT_EQ(Window().Panels[2], "");
}

}  // namespace
