// The byte-level codec of document files, checked against golden files written by
// make_document_fixtures.py and against bytes assembled here by hand.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <cstring>

#include "DocumentImageBlocks.h"
#include "DocumentImageBytes.h"
#include "document/DocumentCodec.h"
#include "document/DocumentFileMap.h"
#include "document/DocumentRecordLayout.h"

namespace {

// Reads a golden file from the source tree. A missing file is reported as a failure and yields
// empty bytes, so the size and parse checks that follow fail instead of crashing.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(VORN_SOURCE_DIR "/tests/document/fixtures/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name;
        return {};
    }
    return file.readAll();
}

// Little builders for hand-made files, independent of the codec.
QByteArray I16(int v) {
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    return b;
}
// Little-endian 32-bit, shifted as unsigned so negative values give their two's complement bytes.
QByteArray I32(qint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((quint32(v) >> (8 * i)) & 0xFF);
    return b;
}
// A text is a 16-bit length followed by its bytes, with no terminator. An empty text is two zero
// bytes.
QByteArray Txt(const QByteArray& s) { return I16(int(s.size())) + s; }
// Comes to 28 bytes. The empty text at the end is the header's last field; the piece-scan test
// chops its length bytes to put a 300-byte text there.
QByteArray FileHeader() {
    return Txt("VORN 6.0") + Txt("1j") + I16(0) + QByteArray(8, '\0') + I16(0) + Txt("");
}
// Five 16-bit words plus an empty text, 12 bytes, as kBlockHeaderSize is used to be below.
QByteArray BlockHeader(int type, int version, int count, int netlist) {
    return I16(type) + I16(version) + I16(0) + I16(count) + I16(netlist) + Txt("");
}
// Type 999 with Count 0 closes a file that has no program.
QByteArray EndRecord() { return BlockHeader(999, 1, 0, 0); }
// A netlist directory block with one record per name, numbered from 1 with a type word of 0.
QByteArray Directory(const QList<QByteArray>& names) {
    QByteArray b = BlockHeader(150, 1, int(names.size()), 0);
    int n = 1;
    for (const QByteArray& name : names) b += I16(n++) + I16(0) + Txt(name);
    return b;
}
QByteArray MessageRecordBytes(int seq, int id, const QByteArray& text) {
    return I32(seq) + I16(id) + Txt(text);
}
// Four fields in 15 bytes: a 32-bit sequence, then three texts of 1, 3 and 1 bytes. The truncation
// tests use that size.
QByteArray WireRecordV2(int seq) { return I32(seq) + Txt("W") + Txt("RED") + Txt("0"); }

// std::get throws if the field holds no text, so a wrong field type shows up as an exception.
const QString& TextAt(const DocRecord& record, int field) {
    return std::get<QString>(record[field]);
}

// Reports both the error's message and detail, then returns nullopt so the caller can ASSERT on
// it.
std::optional<DocumentImage> ParseOk(const QByteArray& bytes) {
    Expected<DocumentImage> image = DocumentCodec::Parse(bytes);
    if (!image) {
        ADD_FAILURE() << image.Error().Message().toStdString() << " / "
                      << image.Error().Detail().toStdString();
        return std::nullopt;
    }
    return std::move(image).Value();
}

DocumentFormatError ParseFails(const QByteArray& bytes) {
    const Expected<DocumentImage> image = DocumentCodec::Parse(bytes);
    EXPECT_FALSE(image.Ok());
    // A parse that wrongly succeeded was already reported above; a default error is returned so
    // the caller's checks can run.
    if (image) return DocumentFormatError();
    EXPECT_NE(image.Error().kind(), DocumentFormatError::Kind::None);
    return image.Error();
}

QByteArray Serialize(const DocumentImage& image) {
    QByteArray out;
    QString why;
    EXPECT_TRUE(DocumentImageBytes::Serialize(image, &out, &why)) << why.toStdString();
    return out;
}

}  // namespace

// 28 bytes of file header plus three 12-byte block headers (directory, system parameters, end)
// make the 64.
TEST(DocumentCodec, EmptyDocumentIsSixtyFourBytes) {
    const QByteArray bytes = Fixture("empty.qvf");
    ASSERT_EQ(bytes.size(), 64);

    // Built by hand, the image of an empty document lays out as the golden file.
    DocumentImage image;
    DocBlock directory;
    directory.type = DocRecordType::NetlistDirectory;
    directory.version = 1;
    DocBlock params;
    params.type = DocRecordType::SystemParameter;
    params.version = 1;
    // Directory first, then system parameters, each with no records.
    image.blocks = {directory, params};
    EXPECT_EQ(Serialize(image), bytes);

    std::optional<DocumentImage> parsed = ParseOk(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->header.versionText, "VORN 6.0");
    EXPECT_EQ(parsed->header.releaseText, "1j");
    ASSERT_EQ(parsed->blocks.size(), 2);
    // 150 is the netlist directory and 140 the system parameters, the two types set at 469 and
    // 472.
    EXPECT_EQ(parsed->blocks[0].type, 150);
    EXPECT_TRUE(parsed->blocks[0].records.isEmpty());
    EXPECT_EQ(parsed->blocks[1].type, 140);
    EXPECT_FALSE(parsed->HasProgram());
    EXPECT_TRUE(parsed->program.isEmpty());
}

TEST(DocumentCodec, GoldenFilesGoBackByteForByte) {
    for (const char* name :
         {"empty.qvf", "program.qvf", "all_records.qvf", "two_variants.qvf", "out_of_order.qvf"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = Fixture(name);
        std::optional<DocumentImage> image = ParseOk(bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(Serialize(*image), bytes);
    }
}

TEST(DocumentCodec, EveryRecordTypeAndVersionIsRead) {
    std::optional<DocumentImage> image = ParseOk(Fixture("all_records.qvf"));
    ASSERT_TRUE(image);
    // Type and version pairs are collected as a set, so only their presence is checked, not their
    // order or count.
    QSet<QPair<int, int>> seen;
    for (const DocBlock& block : image->blocks) seen.insert({block.type, block.version});
    // Types with two versions (30, 40, 70) are listed once per version. Types 214, 215 and 216
    // carry version 0.
    const QList<QPair<int, int>> expected = {
        {150, 1}, {10, 1},  {20, 1},  {30, 1},  {30, 2},  {40, 1},  {40, 2},  {50, 1},
        {60, 1},  {70, 1},  {70, 2},  {80, 1},  {81, 1},  {82, 1},  {90, 1},  {100, 1},
        {110, 1}, {120, 1}, {130, 1}, {160, 1}, {140, 1}, {215, 0}, {214, 0}, {216, 0}};
    for (const auto& pair : expected) {
        EXPECT_TRUE(seen.contains(pair)) << pair.first << " v" << pair.second;
    }

    EXPECT_DOUBLE_EQ(image->header.lastCompileDate, 45123.5);
    EXPECT_EQ(image->header.changedSinceCompile, -1);

    // Netlist directory: number, type, name.
    const DocBlock& dir = image->blocks[0];
    ASSERT_EQ(dir.records.size(), 2);
    // Directory fields are number, type and name. The second entry has type 1.
    EXPECT_EQ(std::get<qint16>(dir.records[1][1]), 1);
    EXPECT_EQ(TextAt(dir.records[1], 2), "MANUAL NETLISTS");

    // The fixture has a version 2 wire block and a version 1 block of netlist 1. Version 1 keeps
    // the colour pair in one text, giving three fields instead of four.
    const QList<const DocBlock*> wires = BlocksOfType(*image, DocRecordType::Wire);
    ASSERT_EQ(wires.size(), 2);
    EXPECT_EQ(wires[1]->version, 1);
    EXPECT_EQ(wires[1]->netlistIndex, 1);
    EXPECT_EQ(wires[1]->records[0].size(), 3);  // sequence, wire, colour pair
    EXPECT_EQ(TextAt(wires[1]->records[0], 2), "GRN/YEL");
    EXPECT_EQ(TextAt(wires[0]->records[0], 3), "0");

    const DocBlock* oldColors = BlocksOfType(*image, DocRecordType::Color)[1];
    EXPECT_EQ(oldColors->version, 1);
    EXPECT_EQ(TextAt(oldColors->records[0], 2), "ORN/VIO");

    const DocBlock* groupsV1 = BlocksOfType(*image, DocRecordType::Group)[1];
    EXPECT_EQ(groupsV1->records[0].size(), 5);
    EXPECT_EQ(TextAt(groupsV1->records[0], 4), "GRN/YEL");

    // Windows-1252 texts, the five undefined bytes included.
    const DocBlock* messages = BlocksOfType(*image, DocRecordType::Message)[0];
    // In Windows-1252, 0xE9 is é and 0x80 is €. The five bytes that have no character are kept as
    // U+0081, U+008D, U+008F, U+0090 and U+009D.
    EXPECT_EQ(TextAt(messages->records[1], 2), QString::fromUtf8("Caf\u00e9 \u20ac ") +
                                                   QChar(0x81) + QChar(0x8D) + QChar(0x8F) +
                                                   QChar(0x90) + QChar(0x9D));

    const DocBlock* params = BlocksOfType(*image, DocRecordType::TestParameter)[0];
    EXPECT_DOUBLE_EQ(std::get<double>(params->records[1][3]), 0.04);
    EXPECT_DOUBLE_EQ(std::get<double>(params->records[1][5]), 9.999);

    const DocBlock* info = BlocksOfType(*image, DocRecordType::NetlistInfo)[0];
    // Netlist info lives under the customer list's netlist index, not under a directory entry.
    EXPECT_EQ(info->netlistIndex, kCustomerListNetlist);
    EXPECT_EQ(std::get<qint16>(info->records[0][3]), 3);
    EXPECT_EQ(std::get<qint16>(info->records[0][4]), -1);

    const DocBlock* sys = BlocksOfType(*image, DocRecordType::SystemParameter)[0];
    EXPECT_EQ(TextAt(sys->records[1], 0), "TestVoltage");
    EXPECT_EQ(TextAt(sys->records[1], 2), "12");
    EXPECT_EQ(std::get<qint16>(sys->records[1][3]), 3);

    EXPECT_TRUE(image->HasProgram());
    // A program of 108 bytes, whose test parameters hold bytes a text read would change.
    ASSERT_EQ(image->program.size(), 108);
    // The eleven bytes include 1A, 0D 0A and FF.
    EXPECT_EQ(image->program.mid(34, 11), QByteArray::fromHex("0001abcd0000ff1a0d0a99"));
}

TEST(DocumentCodec, LongTextCarriesItsLengthLowByteFirst) {
    const QByteArray bytes = Fixture("all_records.qvf");
    std::optional<DocumentImage> image = ParseOk(bytes);
    ASSERT_TRUE(image);
    // The sixth field of the second sequence record is 300 characters long.
    const QString text = TextAt(BlocksOfType(*image, DocRecordType::Sequence)[0]->records[1], 5);
    ASSERT_EQ(text.size(), 300);
    const qsizetype at = bytes.indexOf(text.toLatin1());
    ASSERT_GT(at, 2);
    // 300 is 0x012C, so the two bytes before the text read 2C 01.
    EXPECT_EQ(bytes.mid(at - 2, 2), QByteArray::fromHex("2c01"));
}

TEST(DocumentCodec, ProgramFollowsTheEndRecord) {
    const QByteArray bytes = Fixture("program.qvf");
    std::optional<DocumentImage> image = ParseOk(bytes);
    ASSERT_TRUE(image);
    // An end record with Count 1 is followed by the program bytes, which run to the end of the
    // file.
    EXPECT_EQ(image->end.count, 1);
    EXPECT_EQ(image->program.size(), 108);
    EXPECT_TRUE(bytes.endsWith(image->program));
    // The empty document's 64 bytes plus the 108-byte program.
    EXPECT_EQ(bytes.size(), 64 + 108);
}

TEST(DocumentCodec, OutOfOrderBlocksAreKeptInFileOrder) {
    std::optional<DocumentImage> image = ParseOk(Fixture("out_of_order.qvf"));
    ASSERT_TRUE(image);
    QList<int> types;
    for (const DocBlock& block : image->blocks) types.append(block.type);
    // Blocks are not sorted by type. The two Connector blocks (20) stay in place, and the fifth of
    // them belongs to netlist 1.
    EXPECT_EQ(types, (QList<int>{140, 60, 30, 150, 20, 20, 216, 10}));
    EXPECT_EQ(image->blocks[4].netlistIndex, 1);
    EXPECT_EQ(TextAt(image->blocks[4].records[0], 1), "J9");
}

// Cutting a file anywhere before the end of its end record gives the read failure with the step
// text of the last block whose header was taken, and no image.
TEST(DocumentCodec, TruncationsFailWithTheStepText) {
    for (const char* name : {"empty.qvf", "program.qvf", "all_records.qvf", "two_variants.qvf"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = Fixture(name);
        std::optional<DocumentImage> image = ParseOk(bytes);
        ASSERT_TRUE(image);

        // Block boundaries and the step text in force at each.
        QList<QPair<qsizetype, QString>> boundaries;
        // The file is re-encoded block by block, recording the offset where each block ends and
        // the step text the reader holds there.
        QByteArray prefix;
        QString why;
        ASSERT_TRUE(DocumentImageBytes::EncodeHeader(image->header, &prefix, &why));
        // A cut right after the file header reports "start", because no block header has been read
        // yet.
        boundaries.append({prefix.size(), "start"});
        for (const DocBlock& block : image->blocks) {
            ASSERT_TRUE(DocumentImageBytes::EncodeBlock(block, &prefix, &why));
            boundaries.append({prefix.size(), DocumentRecordLayout::Find(block.type)->StepText()});
        }
        // The end record is not among the blocks, so its header is added on top of the encoded
        // prefix.
        const qsizetype endOfEnd = prefix.size() + DocumentImageBytes::kBlockHeaderSize;
        for (const auto& [offset, step] : boundaries) {
            // A cut exactly at a block boundary reports that block's step.
            const DocumentFormatError error = ParseFails(bytes.left(offset));
            EXPECT_EQ(error.kind(), DocumentFormatError::Kind::ReadFailure);
            EXPECT_EQ(error.Message(), "Error reading file at " + step) << offset;
        }
        // Every other cut before the end record's header is complete fails as well.
        for (qsizetype cut = 0; cut < endOfEnd; ++cut) {
            const DocumentFormatError error = ParseFails(bytes.left(cut));
            EXPECT_EQ(error.kind(), DocumentFormatError::Kind::ReadFailure) << cut;
            EXPECT_TRUE(error.Message().startsWith("Error reading file at ")) << cut;
        }
    }
}

TEST(DocumentCodec, TruncationInsideABlockNamesThatBlock) {
    // One directory entry and a version 2 wire block of netlist 1 with two records, then the end
    // record.
    const QByteArray file = FileHeader() + Directory({"VAR1"}) + BlockHeader(30, 2, 2, 1) +
                            WireRecordV2(1) + WireRecordV2(2) + EndRecord();
    ASSERT_TRUE(ParseOk(file));
    // 12 bytes of end record plus 3 bytes back lands inside the second wire's last text.
    const qsizetype inSecondWire = file.size() - 12 - 3;
    DocumentFormatError error = ParseFails(file.left(inSecondWire));
    EXPECT_EQ(error.Message(), "Error reading file at Wire table");
    EXPECT_FALSE(error.Detail().isEmpty());
}

TEST(DocumentCodec, ALargeBlockIsCheckedToItsLastRecord) {
    // Far from the end of a file the records are walked without a check per field; near it each
    // field is checked, so a cut inside the last record of a large block still names the block.
    const int count = 16000;  // about 240 KB of wires
    QByteArray wires = BlockHeader(30, 2, count, 1);
    for (int r = 1; r <= count; ++r) wires += WireRecordV2(r);
    const QByteArray file = FileHeader() + Directory({"VAR1"}) + wires + EndRecord();
    const std::optional<DocumentImage> image = ParseOk(file);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->blocks.size(), 2);
    ASSERT_EQ(image->blocks[1].records.size(), count);
    EXPECT_EQ(std::get<qint32>(image->blocks[1].records.back()[0]), count);
    // The same cut as before, 3 bytes inside the last wire.
    const DocumentFormatError error = ParseFails(file.left(file.size() - 12 - 3));
    EXPECT_EQ(error.Message(), "Error reading file at Wire table");
}

TEST(DocumentCodec, FaultsTheBytesAloneDecide) {
    struct Case {
        const char* what;
        QByteArray blocks;
        DocumentFormatError::Kind kind;
        const char* message;
    };
    using K = DocumentFormatError::Kind;
    const QByteArray dir = Directory({"VAR1"});
    // Block 81 with 21 records, one more than a label block may hold. The 20 accepted later use
    // block 82.
    QByteArray labels21 = BlockHeader(81, 1, 21, 0);
    for (int i = 0; i < 21; ++i) labels21 += MessageRecordBytes(i, 80 + i, "L");
    // Each case's blocks are framed by FileHeader and EndRecord at the loop.
    const Case cases[] = {
        {"negative count", dir + BlockHeader(30, 2, -1, 0), K::ReadFailure,
         "Error reading file at Wire table"},
        {"netlist index past the directory", dir + BlockHeader(30, 2, 0, 2), K::ReadFailure,
         "Error reading file at Wire table"},
        {"negative netlist index", dir + BlockHeader(60, 1, 0, -1), K::ReadFailure,
         "Error reading file at Pin table"},
        {"per-netlist block before the directory", BlockHeader(20, 1, 0, 1) + dir, K::ReadFailure,
         "Error reading file at Connector table"},
        {"text running past the end",
         dir + BlockHeader(110, 1, 1, 0) + I32(1) + I16(1) + I16(5000) + QByteArray("abc"),
         K::ReadFailure, "Error reading file at Splice table"},
        {"more than 20 label records", labels21, K::ReadFailure,
         "Error reading file at Plabel table"},
        {"messages of another netlist",
         dir + BlockHeader(80, 1, 1, 1) + MessageRecordBytes(1, 1, "M"), K::NotOnMain,
         "Messages Must Be on MAIN Netlist!"},
        {"colours of another netlist", dir + BlockHeader(40, 7, 1, 1), K::NotOnMain,
         "Colors Must Be on MAIN Netlist!"},
        {"wire version 3", dir + BlockHeader(30, 3, 0, 0), K::UnsupportedVersion,
         "Wire Record Version Unsupported"},
        {"parameter version 2", BlockHeader(140, 2, 0, 0), K::UnsupportedVersion,
         "System Parameter Record Version Unsupported"},
        {"directory version 0", BlockHeader(150, 0, 0, 0), K::UnsupportedVersion,
         "Netlist Record Version Unsupported"},
        {"label 2 version 2", BlockHeader(82, 2, 0, 0), K::UnsupportedVersion,
         "Message Record Version Unsupported"},
        {"manual netlist version 2", BlockHeader(160, 2, 0, 0), K::UnsupportedVersion,
         "Code Record Version Unsupported"},
        {"end record version 2", dir + BlockHeader(999, 2, 0, 0), K::UnsupportedVersion,
         "End Record Version Unsupported"},
        {"unknown type", dir + BlockHeader(77, 1, 0, 0), K::UnknownType,
         "Record type, 77, Not found"},
        {"a name listed twice", Directory({"VAR1", " var1 "}), K::ReadFailure,
         "Error reading file at Netlist table"},
        {"a directory name MAIN", Directory({"Main"}), K::ReadFailure,
         "Error reading file at Netlist table"},
        {"a blank directory name", Directory({"  "}), K::ReadFailure,
         "Error reading file at Netlist table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DocumentFormatError error = ParseFails(FileHeader() + c.blocks + EndRecord());
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.Message(), c.message);
    }
}

TEST(DocumentCodec, UnknownTypeKeepsThePreviousStep) {
    // Type 5 is unknown, so the step is still the directory's "Netlist table" when the error is
    // raised.
    const DocumentFormatError error =
        ParseFails(FileHeader() + Directory({}) + BlockHeader(5, 1, 0, 0) + EndRecord());
    EXPECT_EQ(error.Step(), "Netlist table");
}

TEST(DocumentCodec, AcceptedEdgesOfTheFormat) {
    // A MAIN-only block of another netlist with Count 0, customer lists of any version, a
    // second directory block extending the first, 20 label records, bytes after an end record
    // with Count 0 (kept, so that the file goes back out unchanged).
    QByteArray labels20 = BlockHeader(82, 1, 20, 0);
    for (int i = 0; i < 20; ++i) labels20 += MessageRecordBytes(i, 100 + i, "L");
    // The file holds: a Count 0 block 90 of netlist 1; block 214 of version 7 under index 9999
    // holding "FC,A"; a second directory adding "B" as number 9; a Pin block of netlist 2, valid
    // only because of that second entry; 20 labels; and the "tail" after the end record.
    const QByteArray file = FileHeader() + Directory({"A"}) + BlockHeader(90, 1, 0, 1) +
                            BlockHeader(214, 7, 1, 9999) + Txt("FC,A") + BlockHeader(150, 1, 1, 0) +
                            I16(9) + I16(0) + Txt("B") + BlockHeader(60, 1, 0, 2) + labels20 +
                            EndRecord() + "tail";
    std::optional<DocumentImage> image = ParseOk(file);
    ASSERT_TRUE(image);
    // Six blocks: two directories, 90, 214, 60 and 82.
    EXPECT_EQ(image->blocks.size(), 6);
    EXPECT_FALSE(image->HasProgram());
    EXPECT_EQ(image->program, "tail");
    EXPECT_EQ(Serialize(*image), file);
}

TEST(DocumentCodec, SerializeRefusesWhatTheLayoutCannotHold) {
    auto attempt = [](const DocBlock& block) {
        // Starts with "x" so that any partial write by a refused block shows in the comparison.
        QByteArray out = "x";
        QString why;
        const bool ok = DocumentImageBytes::EncodeBlock(block, &out, &why);
        EXPECT_EQ(out, "x");  // nothing half-written
        EXPECT_FALSE(why.isEmpty());
        return ok;
    };
    DocBlock splice;
    splice.type = DocRecordType::Splice;
    splice.version = 1;
    splice.records = {{DocValue(qint32(1)), DocValue(QStringLiteral("1")), DocValue(QString())}};
    EXPECT_FALSE(attempt(splice));  // text where a 16-bit integer belongs

    splice.records = {{DocValue(qint32(1)), DocValue(qint16(1))}};
    EXPECT_FALSE(attempt(splice));  // a field short

    splice.records = {{DocValue(qint32(1)), DocValue(qint16(1)), DocValue(QString(70000, 'x'))}};
    // 70000 characters cannot be written behind a 16-bit length.
    EXPECT_FALSE(attempt(splice));  // a text over 65535 bytes

    splice.records =
        QList<DocRecord>(32768, {DocValue(qint32(1)), DocValue(qint16(1)), DocValue(QString())});
    EXPECT_FALSE(attempt(splice));  // more records than a block holds

    DocBlock unknown;
    unknown.type = 77;
    unknown.version = 1;
    EXPECT_FALSE(attempt(unknown));

    DocBlock wire3;
    wire3.type = DocRecordType::Wire;
    wire3.version = 3;
    EXPECT_FALSE(attempt(wire3));
}

TEST(DocumentCodec, HandMadeImageSurvivesARoundTrip) {
    DocumentImage image;
    image.header.lastCompileDate = 45000.123456789;
    image.header.changedSinceCompile = -1;
    DocBlock dir;
    dir.type = DocRecordType::NetlistDirectory;
    dir.version = 1;
    dir.records = {{DocValue(qint16(1)), DocValue(qint16(0)), DocValue(QStringLiteral("V"))}};
    DocBlock params;
    params.type = DocRecordType::TestParameter;
    params.version = 1;
    // Extremes of each field kind: the lowest 32-bit and 16-bit values, negative zero, a large
    // double, and the smallest positive subnormal double.
    params.records = {{DocValue(qint32(-2147483647 - 1)), DocValue(qint16(-32768)), DocValue(-0.0),
                       DocValue(1e300), DocValue(5e-324), DocValue(2.5)}};
    DocBlock comps;
    comps.type = DocRecordType::Component;
    comps.version = 1;
    comps.netlistIndex = 1;
    comps.records = {{DocValue(qint32(2147483647)), DocValue(QStringLiteral("R")),
                      DocValue(qint16(32767)), DocValue(QStringLiteral("W1")),
                      DocValue(QStringLiteral("W2")), DocValue(qint16(100)), DocValue(qint16(5)),
                      DocValue(qint16(5)), DocValue(QString::fromUtf8("\u00b5A"))}};
    image.blocks = {dir, params, comps};
    // Count 1 marks a program, so the two bytes 00 FF are written after the end record and read
    // back.
    image.end.count = 1;
    image.program = QByteArray("\x00\xff", 2);

    const QByteArray bytes = Serialize(image);
    std::optional<DocumentImage> back = ParseOk(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(Serialize(*back), bytes);
    ASSERT_EQ(back->blocks.size(), 3);
    const double negZero = std::get<double>(back->blocks[1].records[0][2]);
    // Negative zero compares equal to zero, so its sign is checked directly.
    EXPECT_TRUE(std::signbit(negZero));
    EXPECT_EQ(std::get<double>(back->blocks[1].records[0][4]), 5e-324);
    // µ is a single Windows-1252 byte, so it comes back unchanged.
    EXPECT_EQ(TextAt(back->blocks[2].records[0], 8), QString::fromUtf8("\u00b5A"));
    EXPECT_EQ(back->program, image.program);
}

namespace {

// What a map holds, block by block, to compare two scans.
QStringList Described(const DocumentFileMap& map) {
    QStringList blocks;
    for (const DocumentFileMap::Block& b : map.Blocks()) {
        // Each block is written as type/version/count/netlist followed by its header offset and
        // header length. The length grows when a reserved text sits in the header.
        blocks << QStringLiteral("%1/%2/%3/%4 at %5+%6")
                      .arg(b.type)
                      .arg(b.version)
                      .arg(b.count)
                      .arg(b.netlistIndex)
                      .arg(b.headerOffset)
                      .arg(b.recordsOffset - b.headerOffset);
    }
    blocks << QStringLiteral("end %1, program %2")
                  .arg(map.End().count)
                  .arg(QString::fromLatin1(map.Program().toByteArray().toHex()));
    return blocks;
}

QString Described(const DocumentFormatError& error) {
    // The message, detail, damage text, offset and whether the bytes ran out make two errors
    // comparable as strings.
    return error.Message() + u'|' + error.Detail() + u'|' + error.Damage() + u'|' +
           QString::number(error.Offset()) +
           (error.IsCutShort() ? QStringLiteral("|cut") : QStringLiteral("|whole"));
}

// The reader's step after a scan passed over reserved texts: they go, their lengths become 0.
void DropSpans(QByteArray& bytes, const QList<DocSpan>& spans) {
    // Works from the last span back, so removing one span does not move the offsets of those
    // before it. The two length bytes before each span are zeroed, then the span is removed.
    for (qsizetype i = spans.size(); i-- > 0;) {
        bytes[spans[i].offset - 2] = 0;
        bytes[spans[i].offset - 1] = 0;
        bytes.remove(spans[i].offset, spans[i].length);
    }
}

// Scans `bytes` as the reader does, in pieces of `piece` bytes read on one after the other,
// each scan going on from the last; reserved texts are dropped as they are found, and what is
// held scanned again before more is read. The map (with all of the program) or the failure,
// described.
QString ScanInPieces(const QByteArray& bytes, qsizetype piece) {
    DocumentFileMap::Progress progress;
    QByteArray held;
    qsizetype read = 0;
    bool readOn = true;
    // Loops until the scan maps the file or fails for a reason other than running out of bytes.
    for (;;) {
        // No new piece is read after reserved texts were dropped; the same held bytes are scanned
        // again.
        if (readOn) {
            held += bytes.mid(read, piece);
            // Clamped, so `read` never passes the file's size.
            read = std::min(read + piece, bytes.size());
        }
        QList<DocSpan> reserved;
        // Progress carries over between scans, so each scan picks up at the block where the last
        // one stopped.
        Expected<DocumentFileMap> map = DocumentFileMap::Scan(held, &reserved, &progress);
        readOn = reserved.isEmpty();
        if (!readOn) {
            DropSpans(held, reserved);
            continue;
        }
        if (map) {
            // The program after the end record is read on, as the reader does, into bytes
            // that move.
            held += bytes.mid(read);
            // Appending may move the buffer, so the map is rebased onto the held bytes before its
            // program is read.
            map->Rebase(held);
            return Described(*map).join(u'\n');
        }
        // A cut-short failure with bytes still unread means reading on; any other failure, or a
        // cut with nothing left to read, is the result.
        if (!map.Error().IsCutShort() || read == bytes.size()) return Described(map.Error());
    }
}

// The same bytes scanned at once, reserved texts dropped first as the reader would.
QString ScanAtOnce(QByteArray bytes) {
    QList<DocSpan> reserved;
    (void)DocumentFileMap::Scan(bytes, &reserved);
    DropSpans(bytes, reserved);
    const Expected<DocumentFileMap> map = DocumentFileMap::Scan(bytes);
    return map ? Described(*map).join(u'\n') : Described(map.Error());
}

}  // namespace

// A file read on piece by piece and scanned on from where each scan stopped maps the blocks,
// and fails with the very error, that one scan of the whole file gives: cut anywhere, with
// reserved texts dropped between pieces, with netlists named in one piece and used or named
// again in a later one.
TEST(DocumentFileMap, AScanReadOnInPiecesMapsWhatOneScanMaps) {
    // A 300-byte text, 302 bytes with its length, put where the header and block headers otherwise
    // hold an empty text.
    const QByteArray reserved = Txt(QByteArray(300, 'r'));
    QByteArray withReserved = FileHeader();
    // Removes the header's empty text so the reserved text takes its place.
    withReserved.chop(2);
    withReserved += reserved + Directory({"VAR1"});
    for (int block = 0; block < 5; ++block) {
        // Block headers built by hand, with the reserved text in place of the empty one. Netlist
        // indexes alternate between 0 and 1.
        withReserved += I16(30) + I16(2) + I16(0) + I16(2) + I16(block % 2) + reserved +
                        WireRecordV2(1) + WireRecordV2(2);
    }
    withReserved += EndRecord() + "PROGRAM";
    // Wires of netlist 2, and of netlist 1.
    const QByteArray wires = BlockHeader(30, 2, 1, 2) + WireRecordV2(1);
    const QByteArray firstWires = BlockHeader(30, 2, 1, 1) + WireRecordV2(1);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"all records", Fixture("all_records.qvf")},
        {"two variants", Fixture("two_variants.qvf")},
        {"a program", Fixture("program.qvf")},
        {"blocks out of order", Fixture("out_of_order.qvf")},
        {"reserved texts", withReserved},
        {"a netlist of the second directory",
         FileHeader() + Directory({"A"}) + Directory({"B"}) + wires + EndRecord()},
        {"a name listed again in a later directory",
         FileHeader() + Directory({"A"}) + firstWires + Directory({"B", "a "}) + EndRecord()},
        {"a netlist no directory lists",
         FileHeader() + Directory({"A"}) + firstWires + wires + EndRecord()},
        {"cut inside a block", (FileHeader() + Directory({"A", "B"}) + wires).chopped(3)},
        {"cut in the file header", FileHeader().left(9)},
        {"an unknown block late on",
         Fixture("two_variants.qvf").chopped(12) + BlockHeader(300, 1, 0, 0)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string atOnce = ScanAtOnce(file.bytes).toStdString();
        // Piece sizes from a single byte to more than most blocks, so cuts land in headers, texts
        // and records.
        for (const qsizetype piece : {1, 7, 64, 1000}) {
            EXPECT_EQ(ScanInPieces(file.bytes, piece).toStdString(), atOnce)
                << "pieces of " << piece;
        }
    }
}

// A scan that went on does not go over the blocks before it again: they were checked once.
TEST(DocumentFileMap, AScanGoesOnFromTheBlockItStoppedAt) {
    const QByteArray bytes = Fixture("two_variants.qvf");
    const Expected<DocumentFileMap> whole = DocumentFileMap::Scan(bytes);
    ASSERT_TRUE(whole);
    ASSERT_GE(whole->Blocks().size(), 3);
    const qsizetype firstBlock = whole->Blocks()[0].headerOffset;
    // One byte past the start of the third block's records, so the first scan stops inside that
    // block.
    const qsizetype cut = whole->Blocks()[2].recordsOffset + 1;

    DocumentFileMap::Progress progress;
    const Expected<DocumentFileMap> cutShort =
        DocumentFileMap::Scan(bytes.left(cut), nullptr, &progress);
    ASSERT_FALSE(cutShort);
    EXPECT_TRUE(cutShort.Error().IsCutShort());
    // The first block spoilt where the scan has passed: the scan that goes on does not see it.
    QByteArray spoilt = bytes;
    // Spoils the first block's type word after the scan has passed it, with a type the reader
    // rejects.
    spoilt.replace(firstBlock, 2, I16(300));
    const Expected<DocumentFileMap> map = DocumentFileMap::Scan(spoilt, nullptr, &progress);
    ASSERT_TRUE(map) << map.Error().Detail().toStdString();
    // The scan that goes on maps the same file the whole scan mapped, so it did not read the first
    // block again.
    EXPECT_EQ(Described(*map), Described(*whole));
    // A scan from the start does.
    const Expected<DocumentFileMap> fromStart = DocumentFileMap::Scan(spoilt);
    ASSERT_FALSE(fromStart);
    // A fresh scan reads the spoilt type and fails on it.
    EXPECT_EQ(fromStart.Error().Message(), "Record type, 300, Not found");
}
