// Download and Save take only the program this copy of the program knows for its document (its
// own compile's, or the one read from the document): a program file a failed compile could not
// remove, or one written over or removed since, is neither sent nor saved, and the user is told
// why in words.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <functional>

#include "CompileDownloadFixture.h"
#include "DocumentTestAccess.h"
#include "FileRefusals.h"
#include "model/CPinTable.h"
#include "platform/FileAccess.h"
#include "platform/PathText.h"

namespace {

// The end record of a document that carries no program, which ends it.
const QByteArray kNoProgram = QByteArray::fromHex("e70301000000000000000000");

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class KnownProgramCommands : public CompileDownloadCommands {
protected:
    // Tools > Download: whether it was enabled, and the window's status and reason.
    std::string Download() {
        W().UpdateControls();
        const bool enabled = Item("mnuDownload")->isEnabled();
        const int before = downloads;
        PromptScript prompts;
        W().Tools().mnuDownload_Click();
        if (downloads != before + 1) return "no window";
        return (QString(enabled ? "enabled|" : "disabled|") + lastDownloadStatus + '|' + lastReason)
            .toStdString();
    }
    // File > Save: the boxes it showed, "title: text" each.
    std::string Save(int boxes) {
        PromptScript prompts;
        for (int n = 0; n < boxes; ++n) prompts.ExpectMessage(MsgResult::OK);
        Item("mnuSave")->trigger();
        QStringList texts;
        for (const auto& box : prompts.Boxes()) texts << box.title + ": " + box.text;
        return texts.join(u'\n').toStdString();
    }
};

// In a folder the user may not write, a compile that counts errors cannot remove the program
// it read from the document: that file is no program of the tables as they are now, so Download
// stays off and says why.
TEST_F(KnownProgramCommands, AProgramAFailedCompileCouldNotRemoveIsNotSent) {
    QString path = CopyFixture("program.qvf", "JOB.qvf");
    const QString program = StripExtension(path) + ".bin";
    SessionDocumentKeeper::Open(SystemPath(path), false);
    ASSERT_TRUE(OpenState());
    const QByteArray stored = Contents(program);
    ASSERT_EQ(stored.size(), 108);
    State().ReadCompileMarks(State().LastCompileDate(), false);  // as saved right after its compile
    EXPECT_TRUE(Download().starts_with("enabled|Communications Port Failure!"));

    FileRefusals refusals;
    refusals.Refuse(QFileInfo(path).absolutePath(), FileAccess::Mode::Write, EACCES);
    // Pins on a connector the document lacks, which the compile refuses.
    for (const char* pin : {"1", "2"}) {
        AppendTextRow(*State().MainNetlist()->PinTable, {"J9", pin, "W1"});
    }
    SetModified(true);
    W().activateWindow();
    QApplication::setActiveWindow(&W());
    Item("mnuCompile")->trigger();
    ASSERT_FALSE(lastStatus.endsWith("Errors: 0")) << lastStatus.toStdString();
    EXPECT_TRUE(State().ChangedSinceCompile());
    ASSERT_EQ(Contents(program), stored);  // the folder kept it

    EXPECT_EQ(Download(),
              ("enabled|'" + program + "' Has Not Been Successfully Compiled!|" + program +
               " was left by an earlier compile or by another copy of VORN-QEX: it is not the "
               "program of the document as this copy has it, and nothing was sent. Compile the "
               "document (Tools > Compile), then download.")
                  .toStdString());
}

// The program file written over or removed under the copy after its compile: Download says so
// in words and asks for a compile, and sends nothing; Save keeps none of the bytes found there
// and says why.
TEST_F(KnownProgramCommands, AProgramFileChangedUnderTheCopyIsNeitherSentNorSaved) {
    // What Download and Save say of a program file written over.
    const QString changedDownload =
        "enabled|The program file '%1' was changed outside this copy of VORN-QEX.|Another "
        "program, or another copy of VORN-QEX, wrote over it after this copy compiled the "
        "document or read it from the document file: nothing was sent. Compile the document "
        "again (Tools > Compile), then download.";
    const QString changedSave =
        "Program Left Out: The program file %1 was changed outside this copy of VORN-QEX after "
        "it was compiled or read from the document: the document was saved without it. Compile "
        "the document again to make its program.";
    const struct {
        const char* what;
        std::function<void(const QString& program, const QByteArray& compiled)> change;
        QString download;  // %1: the program file
        QString save;      // %1: the program file
    } cases[] = {
        {"other bytes of the same size",
         [](const QString& program, const QByteArray& compiled) {
             QByteArray other = compiled;
             other[other.size() - 1] = char(other.back() ^ 0x55);
             Write(program, other);
         },
         changedDownload, changedSave},
        {"a longer program",
         [](const QString& program, const QByteArray& compiled) {
             Write(program, compiled + compiled);
         },
         changedDownload, changedSave},
        {"removed", [](const QString& program, const QByteArray&) { QFile::remove(program); },
         "enabled|The program file '%1' is missing.|It was deleted or moved outside the program "
         "after the compile. Compile the document again (Tools > Compile), then download.",
         "Program Left Out: The program file %1 was deleted or moved outside this copy of "
         "VORN-QEX, and the document's file does not hold that program: the document was saved "
         "without it. Compile the document again to make its program."},
        {"a folder in its place",
         [](const QString& program, const QByteArray&) {
             QFile::remove(program);
             QDir().mkdir(program);
         },
         "enabled|'%1' Has Not Been Successfully Compiled!|%1 is a folder, not a program file: "
         "nothing was sent. Move or rename it, then compile the document again.",
         "Program Left Out: %1 is a folder, not the program file this copy of VORN-QEX wrote, "
         "and the document's file does not hold the program: the document was saved without it. "
         "Compile the document again to make its program."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = OpenOneWireJob("JOB.qvf");
        const QString program = StripExtension(path) + ".bin";
        Item("mnuCompile")->trigger();
        ASSERT_TRUE(lastStatus.endsWith("Errors: 0")) << lastStatus.toStdString();
        const QByteArray compiled = Contents(program);
        c.change(program, compiled);
        const QByteArray found = Contents(program);

        EXPECT_EQ(Download(), c.download.arg(program).toStdString());
        const QString box = c.save.isEmpty() ? QString() : c.save.arg(program);
        EXPECT_EQ(Save(box.isEmpty() ? 0 : 1), box.toStdString());
        EXPECT_FALSE(IsModified());
        EXPECT_TRUE(Contents(path).endsWith(kNoProgram));
        EXPECT_EQ(Contents(program), found);

        // Left out once, the program is no longer this copy's: Download is offered only for a
        // file at the program's name, and later saves, Save As too, say nothing of it.
        EXPECT_EQ(Item("mnuDownload")->isEnabled(), QFileInfo(program).isFile());
        SetModified(true);
        EXPECT_EQ(Save(0), "");
        EXPECT_TRUE(Contents(path).endsWith(kNoProgram));
        const QString copy = QFileInfo(path).absolutePath() + "/COPY.qvf";
        {
            PromptScript prompts;
            FileDialogScript dialogs;
            dialogs.ExpectSave(copy);
            Item("mnuSaveAs")->trigger();
            EXPECT_TRUE(prompts.Boxes().empty()) << prompts.Boxes().front().text.toStdString();
        }
        ASSERT_EQ(State().DocumentPath().Text(), copy);
        EXPECT_TRUE(Contents(copy).endsWith(kNoProgram));
        EXPECT_FALSE(Item("mnuDownload")->isEnabled());
        EXPECT_EQ(Contents(program), found);
        SessionDocumentKeeper::Close();
    }
}

// The program file of a document read from its file went after the open (removed, a folder or a
// link put in its place, other bytes written over it; also after Save As), or could be kept in
// no file at the open: the document's file still holds the program this copy knows, and Save
// keeps it from there without a word.
TEST_F(KnownProgramCommands, AProgramWhoseFileWentIsSavedFromTheDocumentsFile) {
    const QByteArray withProgram = QByteArray::fromHex("e70301000000010000000000");
    const struct {
        const char* what;
        bool savedAs;  // Save As first, then the program file of the new name goes
        std::function<void(const QString& program, const QByteArray& bytes)> change;
    } cases[] = {
        {"removed", false,
         [](const QString& program, const QByteArray&) { QFile::remove(program); }},
        {"a folder in its place", false,
         [](const QString& program, const QByteArray&) {
             QFile::remove(program);
             QDir().mkdir(program);
         }},
        {"a link in its place", false,
         [](const QString& program, const QByteArray& bytes) {
             const QString elsewhere = TestEnv::NewTempDir() + "/JOB.bin";
             Write(elsewhere, bytes);
             QFile::remove(program);
             QFile::link(elsewhere, program);
         }},
        {"other bytes written over it", false,
         [](const QString& program, const QByteArray& bytes) { Write(program, bytes + bytes); }},
        {"removed after Save As", true,
         [](const QString& program, const QByteArray&) { QFile::remove(program); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString path = CopyFixture("program.qvf", "JOB.qvf");
        SessionDocumentKeeper::Open(SystemPath(path), false);
        ASSERT_TRUE(OpenState());
        if (c.savedAs) {
            path = QFileInfo(path).absolutePath() + "/COPY.qvf";
            FileDialogScript dialogs;
            dialogs.ExpectSave(path);
            Item("mnuSaveAs")->trigger();
            ASSERT_EQ(State().DocumentPath().Text(), path);
        }
        const QString program = StripExtension(path) + ".bin";
        const QByteArray stored = Contents(program);
        ASSERT_EQ(stored.size(), 108);
        c.change(program, stored);

        EXPECT_EQ(Save(0), "");
        EXPECT_TRUE(Contents(path).endsWith(withProgram + stored));
        SessionDocumentKeeper::Close();
    }

    // Kept in no file at the open (the folder and the cache refused it), it is still known.
    using Mode = FileAccess::Mode;
    const QString path = CopyFixture("program.qvf", "JOB.qvf");
    const QByteArray stored = Contents(path).right(108);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                          "/VORN-QEX/programs";
    QDir().mkpath(cache);
    {
        FileRefusals refusals;
        refusals.Refuse(QFileInfo(path).absolutePath(), Mode::Write, EACCES);
        refusals.Refuse(cache, Mode::Write, ENOSPC);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Download is unavailable for it.",
                              MsgIcon::Exclamation, "Download Unavailable");
        QString opened = path;
        SessionDocumentKeeper::Open(SystemPath(opened), false);
    }
    ASSERT_TRUE(OpenState());
    EXPECT_EQ(Contents(StripExtension(path) + ".bin"), "<none>");
    EXPECT_EQ(Save(0), "");
    EXPECT_TRUE(Contents(path).endsWith(withProgram + stored));
}

// The normal paths keep the program byte for byte: the compile's program goes into the document
// on Save, Save As carries it beside the new name, where Download takes it, and the next open
// writes it out as it was.
TEST_F(KnownProgramCommands, TheCompiledProgramGoesThroughSaveAndOpenUnchanged) {
    const QString path = OpenOneWireJob("JOB.qvf");
    Item("mnuCompile")->trigger();
    ASSERT_TRUE(lastStatus.endsWith("Errors: 0")) << lastStatus.toStdString();
    const QByteArray compiled = Contents(StripExtension(path) + ".bin");
    EXPECT_EQ(Save(0), "");
    EXPECT_TRUE(
        Contents(path).endsWith(QByteArray::fromHex("e70301000000010000000000") + compiled));

    const QString copy = QFileInfo(path).absolutePath() + "/COPY.qvf";
    {
        FileDialogScript dialogs;
        dialogs.ExpectSave(copy);
        Item("mnuSaveAs")->trigger();
    }
    ASSERT_EQ(State().DocumentPath().Text(), copy);
    EXPECT_EQ(Contents(StripExtension(copy) + ".bin"), compiled);
    EXPECT_TRUE(Download().starts_with("enabled|Communications Port Failure!"));

    SessionDocumentKeeper::Close();
    QString reopened = copy;
    SessionDocumentKeeper::Open(SystemPath(reopened), false);
    ASSERT_TRUE(OpenState());
    EXPECT_EQ(Contents(StripExtension(copy) + ".bin"), compiled);
    EXPECT_TRUE(Download().starts_with("enabled|Communications Port Failure!"));
}

}  // namespace
