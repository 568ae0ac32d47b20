/*
 * Checks the support-file parsers on hand-built bytes and then checks the copies of the support
 * files that ship with the program, with no document open. The sequence records, comma lines and
 * CR LF text are built field by field here, and each case names itself in its failure text.
 * ReadSupportFile is run against a real temporary folder for the missing, folder and read-only
 * cases. The shipped files are read from the test's program folder. They are checked with plain
 * byte offsets and fixed lists, so the parsers are not their only judge.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>

#include "TestEnv.h"
#include "document/modSupportFiles.h"

namespace {

// An 85-byte record built field by field here, apart from the shipped generator.
QByteArray Record(const QByteArray& command, const QByteArray& type2 = "0",
                  const QByteArray& high = "0", const QByteArray& description = "DESC") {
    // Cuts text longer than the width and fills shorter text with spaces, so each field takes
    // exactly its width; "DELAY" at width 15 becomes DELAY and 10 spaces.
    auto pad = [](QByteArray text, int width) {
        text.truncate(width);
        return text + QByteArray(width - text.size(), ' ');
    };
    // Widths 15+2+2+2+6+50+8 add up to 85. The command starts at offset 0, type1 at 15, type2 at
    // 17, the low value at 19, the six-wide high value at 21, the description at 27 and the
    // version at 77. Type1, low value and version are fixed to "1", "0" and "1".
    return pad(command, 15) + pad("1", 2) + pad(type2, 2) + pad("0", 2) + pad(high, 6) +
           pad(description, 50) + pad("1", 8);
}

// Commands are numbered from CMD0, so Records(3) holds CMD0, CMD1 and CMD2, each a whole 85-byte
// record.
QByteArray Records(int n) {
    QByteArray bytes;
    for (int i = 0; i < n; ++i) bytes += Record("CMD" + QByteArray::number(i));
    return bytes;
}

TEST(SequenceList, RecordCounts) {
    // Each case gives its bytes, the record count expected back and whether the parser must flag
    // more records than it keeps.
    struct {
        const char* what;
        QByteArray bytes;
        int rows;
        bool tooMany;
    } cases[] = {
        {"0 bytes", QByteArray(), 0, false},
        {"fewer bytes than a record", QByteArray(84, 'x'), 0, false},
        {"2 records and a partial one", Records(2) + QByteArray(10, 'Z'), 2, false},
        {"3 records and 10 more bytes", Records(3) + QByteArray(10, 'Z'), 3, false},
        {"250 records", Records(250), 250, false},
        {"251 records", Records(251), 250, true},
    };
    // A trailing piece shorter than 85 bytes is dropped, not read as a record. 251 whole records
    // give 250 with tooMany set, so the cut keeps the first 250.
    for (const auto& c : cases) {
        SequenceListParse parse = ParseSequenceList(c.bytes);
        EXPECT_EQ(parse.records.size(), c.rows) << c.what;
        EXPECT_EQ(parse.tooMany, c.tooMany) << c.what;
    }
}

// The high-value field is six bytes wide but only five are taken, so "12345X" gives "12345". Every
// other field keeps its trailing spaces, so the expected values here are padded text.
TEST(SequenceList, FieldsKeepTheirWidthAndHighValueUsesFiveCharacters) {
    SequenceListParse parse = ParseSequenceList(Record("DELAY", "1", "12345X", "DELAY SECONDS"));
    ASSERT_EQ(parse.records.size(), 1);
    const SequenceInstructionRecord& r = parse.records[0];
    EXPECT_EQ(r.command, "DELAY          ");
    EXPECT_EQ(r.type1, "1 ");
    EXPECT_EQ(r.type2, "1 ");
    EXPECT_EQ(r.lowValue, "0 ");
    EXPECT_EQ(r.highValue, "12345");
    EXPECT_EQ(r.description, QString("DELAY SECONDS").leftJustified(50));
    EXPECT_EQ(r.version, "1       ");
}

// The expected text is what Windows-1252 makes of the description's bytes; trimmed() drops the
// padding that Record added.
TEST(SequenceList, BytesAreWindows1252) {
    SequenceListParse parse = ParseSequenceList(Record("X", "0", "0", "\xB5s \xE9t\xE9 \x80"));
    ASSERT_EQ(parse.records.size(), 1);
    EXPECT_EQ(parse.records[0].description.trimmed(), QString::fromUtf8("µs été €"));
}

// SplitLibraryLine always fills four fields and returns false only past 21 comma-separated fields:
// 21 pass and 22 fail. Blanks at the line's start are dropped, but blanks inside or after a field
// stay, so "  A  ,B" gives "A  ". Missing fields come back empty and fields past the fourth are
// ignored.
TEST(LibraryLines, CommaSplitRule) {
    struct {
        QString line;
        QStringList fields;
        bool ok;
    } cases[] = {
        {"DIODE, Anode ,Cathode,Silicon diode",
         {"DIODE", "Anode ", "Cathode", "Silicon diode"},
         true},
        {"A,,C", {"A", "", "C", ""}, true},
        {"", {"", "", "", ""}, true},
        {"   ", {"", "", "", ""}, true},
        {"  A  ,B", {"A  ", "B", "", ""}, true},
        {"A,B,C,D,E,F", {"A", "B", "C", "D"}, true},
        {"A,B,", {"A", "B", "", ""}, true},
        {",B", {"", "B", "", ""}, true},
        {"A B C", {"A B C", "", "", ""}, true},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", {"1", "2", "3", "4"}, true},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22", {"1", "2", "3", "4"}, false},
    };
    for (const auto& c : cases) {
        QString f[4];
        // The fields are checked even when the split fails: with 22 fields the first four are
        // still filled.
        EXPECT_EQ(SplitLibraryLine(c.line, f), c.ok) << c.line.toStdString();
        EXPECT_EQ(QStringList({f[0], f[1], f[2], f[3]}), c.fields) << c.line.toStdString();
    }
}

// CR LF, LF and CR each end a library line; a final line end adds no empty line.
TEST(DeviceList, LineEnds) {
    // Collects only the component names, one per entry, so the number and order of lines can be
    // compared.
    const auto names = [](const QByteArray& bytes) {
        QStringList names;
        for (const ComponentRecord& entry : ParseDeviceList(bytes).entries) {
            names << entry.ComponentName;
        }
        return names;
    };
    EXPECT_EQ(names("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(names("a\r\n"), QStringList({"a"}));
    // Two line ends in a row give an empty line, which is kept as an entry with an empty name.
    EXPECT_EQ(names("a\r\n\r\nb"), QStringList({"a", "", "b"}));
    EXPECT_EQ(names(""), QStringList());
}

// The empty line between two records becomes its own entry with empty fields. "R,1,2" has only
// three fields, so its description stays empty. A failedLine of 0 means no line failed.
TEST(DeviceList, EntriesInFileOrderEmptyLineIncluded) {
    DeviceListParse parse = ParseDeviceList("DIODE, Anode ,Cathode,Silicon diode\r\n\r\nR,1,2\r\n");
    EXPECT_EQ(parse.failedLine, 0);
    ASSERT_EQ(parse.entries.size(), 3);
    EXPECT_EQ(parse.entries[0].ComponentName, "DIODE");
    EXPECT_EQ(parse.entries[0].Side1, "Anode ");
    EXPECT_EQ(parse.entries[0].Side2, "Cathode");
    EXPECT_EQ(parse.entries[0].Description, "Silicon diode");
    EXPECT_EQ(parse.entries[1].ComponentName, "");
    EXPECT_EQ(parse.entries[1].Description, "");
    EXPECT_EQ(parse.entries[2].ComponentName, "R");
    EXPECT_EQ(parse.entries[2].Description, "");
}

TEST(DeviceList, LineWithMoreThan21FieldsEndsTheLoad) {
    QByteArray tooMany = "X";
    for (int i = 0; i < 21; ++i) tooMany += ",f";
    DeviceListParse parse = ParseDeviceList("A,1,2,a\r\n" + tooMany + "\r\nB,1,2,b\r\n");
    EXPECT_EQ(parse.failedLine, 2);
    ASSERT_EQ(parse.entries.size(), 1);
    EXPECT_EQ(parse.entries[0].ComponentName, "A");
}

// Steps round half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Surrounding blanks are
// allowed, but the result must fit a qint16 (32768 fails), and a comma is not a decimal mark.
TEST(MacroList, StepRounding) {
    struct {
        QString text;
        bool ok;
        qint16 step;
    } cases[] = {
        {"3", true, 3},   {"2.5", true, 2},       {"3.5", true, 4},         {"-2.5", true, -2},
        {" 7 ", true, 7}, {"32767", true, 32767}, {"-32768", true, -32768}, {"32768", false, 0},
        {"", false, 0},   {"x", false, 0},        {"1,5", false, 0},
    };
    for (const auto& c : cases) {
        // Starts at 99 so that a successful parse is seen to overwrite it; after a failure the
        // value is not checked.
        qint16 step = 99;
        EXPECT_EQ(ParseMacroStep(c.text, step), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(step, c.step) << c.text.toStdString();
        }
    }
}

TEST(MacroList, StepsBlankLinesAndBadLines) {
    MacroListParse parse = ParseMacroList(
        "M1,1,TEST,MAIN\r\n"
        "\r\n"
        "   \r\n"
        "M1,2.5,DELAY,5\r\n"
        "M1,,GOTO,1\r\n"
        "M2,x,END\r\n"
        "M2,3.5,END\r\n");
    ASSERT_EQ(parse.entries.size(), 3);
    EXPECT_EQ(parse.entries[0].MacroName, "M1");
    EXPECT_EQ(parse.entries[0].Sequence, 1);
    EXPECT_EQ(parse.entries[0].Command, "TEST");
    EXPECT_EQ(parse.entries[0].Parameter, "MAIN");
    EXPECT_EQ(parse.entries[1].Sequence, 2);
    EXPECT_EQ(parse.entries[2].MacroName, "M2");
    EXPECT_EQ(parse.entries[2].Sequence, 4);
    EXPECT_EQ(parse.entries[2].Parameter, "");
    ASSERT_EQ(parse.problems.size(), 2);
    EXPECT_EQ(parse.problems[0].line, 5);
    EXPECT_EQ(parse.problems[1].line, 6);
    // The message names the first bad line and only counts the rest, here "1 more"; a list with no
    // problems gives an empty message.
    const QString message = MacroProblemsMessage("VORN.MAC", parse.problems);
    EXPECT_TRUE(message.contains("line 5")) << message.toStdString();
    EXPECT_TRUE(message.contains("1 more")) << message.toStdString();
    EXPECT_TRUE(MacroProblemsMessage("VORN.MAC", {}).isEmpty());
}

// Splits at the first slash only, so "A/B/C" leaves "B/C" on the right, and text without a slash
// gets an empty right side.
TEST(SplitAtSlash, Cases) {
    struct {
        QString text, left, right;
    } cases[] = {
        {"RD/BK", "RD", "BK"}, {"RD", "RD", ""}, {"A/B/C", "A", "B/C"},
        {"/X", "", "X"},       {"X/", "X", ""},  {"", "", ""},
    };
    for (const auto& c : cases) {
        // Both outputs start as "old" to show they are overwritten in every case, even for empty
        // input.
        QString left = "old", right = "old";
        SplitAtSlash(c.text, left, right);
        EXPECT_EQ(left, c.left) << c.text.toStdString();
        EXPECT_EQ(right, c.right) << c.text.toStdString();
    }
}

TEST(SupportFileRead, ReadOnlyAndNeverCreated) {
    const QString dir = TestEnv::NewTempDir();
    const SystemPath folderPath(dir);
    QByteArray bytes = "stale";
    // Each ValueOr fallback is the opposite of the expected result, so an error cannot pass as the
    // wanted value. A missing file reports Missing, empties the buffer that held "stale" and
    // leaves no file behind.
    EXPECT_EQ(ReadSupportFile(folderPath.Join(QStringLiteral("VORN.MAC")), bytes)
                  .ValueOr(SupportFileRead::Read),
              SupportFileRead::Missing);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(QFile::exists(dir + "/VORN.MAC"));

    // A folder under the file's name is an error rather than Missing, and its message says why the
    // file could not be read.
    ASSERT_TRUE(QDir().mkpath(dir + "/VORN.DEV"));
    const Expected<SupportFileRead> folder =
        ReadSupportFile(folderPath.Join(QStringLiteral("VORN.DEV")), bytes);
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.Error().Message(), QStringLiteral("it is a folder, not a file"));

    QFile file(dir + "/VORN.SQI");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Records(2));
    file.close();
    // The file is readable by its owner only, so the read must need no write access.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner));
    EXPECT_EQ(ReadSupportFile(folderPath.Join(QStringLiteral("VORN.SQI")), bytes)
                  .ValueOr(SupportFileRead::Missing),
              SupportFileRead::Read);
    EXPECT_EQ(bytes, Records(2));
}

// --- the shipped support files (the copy the test main put into the program folder) ---

QByteArray Shipped(const char* name) {
    // Reads the copy in the test's program folder; a missing file fails the test and gives empty
    // bytes.
    QFile file(TestEnv::ProgramDir() + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The compiler's sequence keywords and the host's own commands.
const char* const kCompilerKeywords =
    "ADV ADVOFF +ADV -ADV -ALARM AUTO -BACKGND BEEP BEEPOFF +BEEP -BEEP CIRCUITS WIRES CLEAR "
    "CLEARVARS COLORS DOWNLOAD +DRIVE -DRIVE DRIVE DRVON DRIVEOFF DRVOFF DSCOUNT EBRKOFF EBRK "
    "-EBRK +EBRK END +FAST -FAST IDWELL= ISCOUNT KVALUE KWAIT LAMPOFF LAMP -LAMP +LAMP LITEOFF "
    "LOG LOGON LOGOFF +LOG -LOG LOOP LSTOP LSTOPOFF +LSTOP -LSTOP MISWIREON MISWIREOFF NOP "
    "NUMBER OERP OESN ONESN ONSSN OPERATOR OSSRP PAGE PRINT PRINTON PRINTOFF +PRINT -PRINT "
    "PROBE PROGRAM REPEAT REPORT RESET RETURN RSS RCOUNT++ RCOUNT-- RCOUNT= RCOUNT> RCOUNT< "
    "RCOUNT== RCOUNT=0 SCOUNT++ SCOUNT-- SCOUNT= SCOUNT> SCOUNT< SCOUNT== SCOUNT=0 SDWL SDWLOFF "
    "+SDWL -SDWL SELECT SERIAL1 SERIAL2 SERIAL3 SERIAL4 SERIAL5 SET STAMP STOP STOPON STOPOFF "
    "+STOP -STOP STRING SWITCH TESTTIME TIMESTART TIMESTOP UNCOFF UNC -UNC +UNC XBSET(H) "
    "XBCLR(H) XBSET(R) XBCLR(R) XBSET(S) XBCLR(S) XCLEAR "
    "FORMSIZE PAGESIZE PMESSAGE SKIP SOUND HOLDING*= "
    "ALARM ASSEMBLE BACKGND NET CONTINUITY SHORT TEST UWPB SW-OPEN WPB SW-CLOSED BCLR BSET CASE "
    "GOCASE GOSUB RUN LITE NPROBE PSET BIT1 BIT4 BIT8 BNBL BNBGND BNER BNHR BNOP BNSH BNSS BRA "
    "BBL BBGND BER BHR BOP BSH BSS BST BKEY DBNZS DELAY DELAYT FLASH GOTO KFLASH KMESSAGE "
    "KSCROLL MENU MESSAGE SCROLL SETLOWER SETUPPER HOLDING= STRCMP STRCPY SYNC XBSET XBCLR "
    "SYNCHI SYNCLO LOG-SEL SCANBRK BBRK SWITCH-RANDOM SW-RND-CLOSED LINE4";
// The commands the host adds to the compiler's keywords; together they must be exactly the command
// set of VORN.SQI.
const char* const kHostCommands = "MBEGIN MEND PLABEL PLABEL2";

// Each record is cut at the same fixed offsets that Record builds. Every record must hold only
// printable ASCII and a one-word command that is unique regardless of case. Its type must be 0 to
// 8, its low and high values numeric, and its description and version non-empty.
TEST(ShippedSupportFiles, SequenceListIsWellFormed) {
    const QByteArray bytes = Shipped("VORN.SQI");
    ASSERT_GT(bytes.size(), 0);
    ASSERT_EQ(bytes.size() % kSequenceRecordSize, 0);

    // Read the records with plain byte offsets, independently of the parser.
    QSet<QString> commands;
    for (qsizetype at = 0; at < bytes.size(); at += kSequenceRecordSize) {
        const QByteArray record = bytes.mid(at, kSequenceRecordSize);
        // Any byte outside 0x20..0x7E stops the test before the fields are read, which keeps the
        // file plain ASCII whatever code page reads it.
        for (char ch : record) ASSERT_TRUE(ch >= 0x20 && ch < 0x7F) << record.constData();
        const QString command = QString::fromLatin1(record.mid(0, 15)).trimmed();
        const QString type2 = QString::fromLatin1(record.mid(17, 2)).trimmed();
        const QString low = QString::fromLatin1(record.mid(19, 2)).trimmed();
        const QString high = QString::fromLatin1(record.mid(21, 6)).trimmed();
        const QString description = QString::fromLatin1(record.mid(27, 50)).trimmed();
        const QString version = QString::fromLatin1(record.mid(77, 8)).trimmed();
        SCOPED_TRACE(command.toStdString());
        EXPECT_FALSE(command.isEmpty());
        EXPECT_FALSE(command.contains(u' '));
        EXPECT_EQ(record.at(26), ' ');  // the sixth character of the high value is unused
        EXPECT_FALSE(commands.contains(command.toUpper())) << "twice";
        commands.insert(command.toUpper());
        bool ok = false;
        const int type = type2.toInt(&ok);
        EXPECT_TRUE(ok && type >= 0 && type <= 8) << "type " << type2.toStdString();
        const int lowValue = low.toInt(&ok);
        EXPECT_TRUE(ok);
        const int highValue = high.toInt(&ok);
        EXPECT_TRUE(ok);
        // Only types 1, 3 and 4 are checked for a numeric range, with low at most high and high at
        // most 9999.
        if (type == 1 || type == 3 || type == 4) {
            EXPECT_LE(lowValue, highValue);
            EXPECT_LE(highValue, 9999);  // a parameter holds at most four digits
        }
        EXPECT_FALSE(description.isEmpty());
        EXPECT_FALSE(version.isEmpty());
    }

    const QStringList compiler = QString(kCompilerKeywords).split(u' ');
    const QStringList host = QString(kHostCommands).split(u' ');
    // 193 keywords and 4 host commands make 197 distinct names only if no keyword repeats and no
    // host command is also a keyword.
    EXPECT_EQ(compiler.size(), 193);
    QSet<QString> expected(compiler.begin(), compiler.end());
    expected.unite(QSet<QString>(host.begin(), host.end()));
    EXPECT_EQ(expected.size(), 197);
    // Set equality catches both a command missing from the file and one that neither list knows.
    EXPECT_EQ(commands, expected);
    EXPECT_LE(commands.size(), kMaxSequenceInstructions);
}

// Spot-checks the type of some commands by trimmed name, and the description where one is given;
// nullptr means only the type is checked.
TEST(ShippedSupportFiles, SequenceListTypesOfKeyCommands) {
    SequenceListParse parse = ParseSequenceList(Shipped("VORN.SQI"));
    ASSERT_FALSE(parse.tooMany);
    QHash<QString, SequenceInstructionRecord> byCommand;
    // Keys are trimmed, because the stored command keeps its 15-character padding.
    for (const auto& r : parse.records) byCommand.insert(r.command.trimmed(), r);
    struct {
        const char* command;
        int type;
        const char* description;
    } cases[] = {
        {"END", 0, "END SEQUENCE"},
        {"AUTO", 5, "AUTO RESTART"},
        {"TEST", 2, "FULL TEST"},
        {"NET", 2, "NET TEST"},
        {"GOTO", 3, "GO TO SEQUENCE"},
        {"MESSAGE", 4, "DISPLAY MESSAGE"},
        {"KWAIT", 0, "KEY WAIT"},
        {"REPEAT", 0, "REPEAT SEQUENCE"},
        {"DELAYT", 1, "DELAY .1 SECONDS"},
        {"SELECT", 0, "SELECT PROGRAM"},
        {"MBEGIN", 1, nullptr},
        {"MEND", 0, nullptr},
        {"PLABEL", 8, nullptr},
        {"PLABEL2", 8, nullptr},
        {"CONTINUITY", 2, nullptr},
        {"SHORT", 2, nullptr},
        {"BER", 3, nullptr},
        {"PMESSAGE", 4, nullptr},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(byCommand.contains(c.command)) << c.command;
        const SequenceInstructionRecord& r = byCommand[c.command];
        EXPECT_EQ(r.type2.trimmed().toInt(), c.type) << c.command;
        if (c.description) {
            EXPECT_EQ(r.description.trimmed(), c.description) << c.command;
        }
    }
}

// The six components must come in this order, each with two non-empty side names of at most 16
// characters, and the file must end with CR LF.
TEST(ShippedSupportFiles, ComponentLibrary) {
    DeviceListParse parse = ParseDeviceList(Shipped("VORN.DEV"));
    EXPECT_EQ(parse.failedLine, 0);
    QStringList names;
    for (const auto& e : parse.entries) {
        names << e.ComponentName;
        EXPECT_FALSE(e.Side1.isEmpty()) << e.ComponentName.toStdString();
        EXPECT_FALSE(e.Side2.isEmpty()) << e.ComponentName.toStdString();
        EXPECT_LE(e.Side1.size(), 16);  // the compiler keeps 16 characters of a side name
        EXPECT_LE(e.Side2.size(), 16);
    }
    EXPECT_EQ(names,
              QStringList({"DIODE", "RESISTOR", "CAPACITOR", "P_CAPACITOR", "K_RESISTOR", "UNET"}));
    EXPECT_TRUE(Shipped("VORN.DEV").endsWith("\r\n"));
}

// The shipped macro library yields no entries and no problems.
TEST(ShippedSupportFiles, EmptyMacroLibrary) {
    MacroListParse parse = ParseMacroList(Shipped("VORN.MAC"));
    EXPECT_TRUE(parse.entries.isEmpty());
    EXPECT_TRUE(parse.problems.isEmpty());
}

// Splitting on LF gives 16 pieces for 15 CR LF lines, the last piece empty. Each line holds four
// unquoted numbers. The first two are at least 0 and the last two above 0.1. The first plus the
// third, like the second plus the fourth, stay within 1.0.
TEST(ShippedSupportFiles, TableDefaultsHaveFifteenLinesOfFourFractions) {
    const QByteArray bytes = Shipped("VORN.DEF");
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 16);  // 15 lines, each ended by CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    for (int n = 0; n < 15; ++n) {
        QByteArray line = lines[n];
        ASSERT_TRUE(line.endsWith('\r')) << n;
        line.chop(1);
        const QList<QByteArray> numbers = line.split(',');
        ASSERT_EQ(numbers.size(), 4) << line.constData();
        double v[4];
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            v[i] = numbers[i].toDouble(&ok);
            EXPECT_TRUE(ok) << line.constData();
            EXPECT_FALSE(numbers[i].contains('"'));
        }
        EXPECT_GE(v[0], 0.0);
        EXPECT_GE(v[1], 0.0);
        EXPECT_GT(v[2], 0.1);
        EXPECT_GT(v[3], 0.1);
        EXPECT_LE(v[0] + v[2], 1.0) << line.constData();
        EXPECT_LE(v[1] + v[3], 1.0) << line.constData();
    }
}

}  // namespace
