// ReadDocument and WriteDocument on real files in temp folders, against the golden files of
// make_document_fixtures.py: what a file holds reaches the document and goes back unchanged,
// and a damaged file leaves no document.
#include <gtest/gtest.h>

#include "DocumentFilesFixture.h"
#include "DocumentImageBlocks.h"
#include "DocumentImageBytes.h"
#include "SessionDocument.h"
#include "TestSessionObjects.h"
#include "WholeProgram.h"
#include "model/CommSettings.h"
#include "model/DocumentAnnouncer.h"
#include "model/NetlistTeardown.h"
#include "model/UserFolders.h"

// Opens the empty golden file and saves it again. The bytes must match exactly, and the only
// result is MAIN, which is also the current netlist.
TEST_F(DocumentFiles, EmptyDocumentReadsAndWritesBackItsSixtyFourBytes) {
    const QString path = Place("empty.qvf", "empty.qvf");
    // The .bin named after the document is where a read leaves the stored program (all.bin further
    // down). Seeding it with known text shows whether this read writes one.
    WriteAll(dir_ + "/empty.bin", "left alone");
    ASSERT_TRUE(Read(path));
    EXPECT_EQ(ReadAll(dir_ + "/empty.bin"), "left alone");  // Count 0: no program to write
    QFile::remove(dir_ + "/empty.bin");
    // An empty file still yields one netlist, MAIN, made by the read itself.
    EXPECT_EQ(State().Netlists().Count(), 1);
    EXPECT_EQ(State().CurrentNetlist(), State().MainNetlist());

    const QString out = dir_ + "/copy.qvf";
    ASSERT_TRUE(WriteDocument(out));
    // On a mismatch, Difference reports the first block or field where the two files part, not
    // just that they differ.
    EXPECT_TRUE(ReadAll(out) == Fixture("empty.qvf"))
        << Difference(ReadAll(out), Fixture("empty.qvf"));
}

// Reads a document with three netlists beside MAIN and checks that netlists, tabs, compile state,
// linked tables and parameters arrive. It then checks that a save gives the golden bytes back.
TEST_F(DocumentFiles, CanonicalDocumentGoesBackByteForByte) {
    const QString path = Place("two_variants.qvf", "job.qvf");
    ASSERT_TRUE(Read(path));

    Document& document = State();
    // Netlists is indexed from 1, so Item(2) is the first netlist after MAIN. The fourth item
    // carries netlistIndex 3.
    ASSERT_EQ(document.Netlists().Count(), 4);
    EXPECT_EQ((*document.Netlists().Item(2))->NetlistName(), "VAR1");
    EXPECT_EQ((*document.Netlists().Item(4))->netlistIndex(), 3);
    EXPECT_EQ(Netlist("MANUAL NETLISTS").netlistType, NetlistType::Manual);
    // The window's tabs follow the netlists in file order, with the manual netlist last.
    EXPECT_EQ(Window().Tabs, (QStringList{"MAIN", "VAR1", "VAR2", "MANUAL NETLISTS"}));
    EXPECT_EQ(document.CurrentNetlist(), document.MainNetlist());
    // The header's compile date comes through as the double the file stores. The file also says
    // nothing changed since that compile.
    EXPECT_DOUBLE_EQ(document.LastCompileDate(), 45200.25);
    EXPECT_FALSE(document.ChangedSinceCompile());

    // A tab linked to MAIN's fixture: the flag and one empty row of its own.
    CFixtureTable& linked = *Netlist("VAR2").FixtureTable;
    EXPECT_TRUE(linked.gridMain);
    EXPECT_EQ(linked.gridarray.RowCount(), 1);
    EXPECT_TRUE(linked.gridarray.At(1, 0).ToString().isEmpty());

    // Rows get the block's netlist in their Netlist column.
    CPinTable& pins = *Netlist("VAR1").PinTable;
    ASSERT_EQ(pins.gridarray.RowCount(), 1);
    // VAR1's single pin row holds 1 in its Netlist column, which is VAR1's index from the block
    // header.
    EXPECT_EQ(pins.gridarray.At(1, pins.NetlistColumn()).ToLong(), 1);
    EXPECT_EQ(Netlist("MANUAL NETLISTS").CodeTable->gridarray.RowCount(), 2);

    // Parameters from the file hold their text.
    EXPECT_EQ(document.ParamList().Val("ManualNet").ToString(), "1");
    // ManualNet keeps its stored text "1". TestVoltage is checked through ValEquals against the
    // number 12, not against a text.
    EXPECT_TRUE(document.ParamList().ValEquals("TestVoltage", 12));
    // MAIN's label rows number 20, the most a label command holds (see the Plabel case in
    // DamagedFilesSayWhatIsWrongWithThem).
    EXPECT_EQ(document.MainNetlist()->MessageTable->plabelarray.RowCount(), 20);

    const QString out = dir_ + "/again.qvf";
    ASSERT_TRUE(WriteDocument(out));
    EXPECT_TRUE(ReadAll(out) == Fixture("two_variants.qvf"))
        << Difference(ReadAll(out), Fixture("two_variants.qvf"));
}

// The templates a new document starts from hold MAIN's fifteen sets, numbered 1 to 15, to be
// filled in; sets an older save numbered 0 are numbered by their rows and saved so, in records
// of the same layout.
TEST_F(DocumentFiles, TestParameterSetsAreNumberedByTheirRows) {
    // Each case pairs a file with how many of its fifteen sets hold values. The two shipped
    // templates have none, and the older save has its first three filled.
    const struct {
        QString path;
        int filled;  // sets with values
    } cases[] = {{VORN_SOURCE_DIR "/data/New.qvt", 0},
                 {VORN_SOURCE_DIR "/data/vorn_def.qvt", 0},
                 {Place("unnumbered_sets.qvf", "old.qvf"), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Each case reads into no document, because the loop's end destroys all netlists.
        ASSERT_TRUE(Read(c.path));
        const CTestParameterTable& sets = *State().MainNetlist()->TestParameterTable;
        ASSERT_EQ(sets.gridarray.RowCount(), 15);
        for (int r = 1; r <= 15; ++r) {
            // Whatever index a set had in the file, row r ends up numbered r, stored as a 16-bit
            // value.
            EXPECT_EQ(sets.gridarray.At(r, CTestParameterTable::colIndex), Variant(int16_t(r)));
            // For the older save, rows 1 to 3 are filled and rows 4 to 15 are not. For the
            // templates, no row is filled.
            EXPECT_EQ(sets.IsFilled(r), r <= c.filled) << r;
        }
        const QString out = dir_ + "/saved.qvf";
        ASSERT_TRUE(WriteDocument(out));
        Expected<DocumentImage> image = DocumentCodec::Parse(ReadAll(out));
        ASSERT_TRUE(image);
        // The save writes exactly one block of type 90, in version-1 layout. Its fifteen records
        // carry the sets.
        ASSERT_EQ(BlocksOfType(*image, 90).size(), 1u);
        const DocBlock& block = *BlocksOfType(*image, 90)[0];
        EXPECT_EQ(block.version, 1);
        ASSERT_EQ(block.records.size(), 15u);
        // Field 1 of each saved record is the set number, so record r-1 of the list holds r.
        for (int r = 1; r <= 15; ++r) EXPECT_EQ(std::get<qint16>(block.records[r - 1][1]), r);
        // Field 2 of the third record is 6.0 when the file had filled sets and 0.0 for the
        // templates. This shows the values went out in the same record layout.
        EXPECT_EQ(std::get<double>(block.records[2][2]), c.filled ? 6.0 : 0.0);
        // Clears the document so the next case's read starts as the Open command would.
        DestroyAllNetlists();
    }
}

// Reads the golden file that holds every record type and checks a sample field of each table and
// list. It also checks the program stored beside the document, and that the file is stable after
// one write-read-write cycle.
TEST_F(DocumentFiles, EveryRecordTypeReachesItsTable) {
    const QString path = Place("all_records.qvf", "all.qvf");
    ASSERT_TRUE(Read(path));
    Document& document = State();
    CNetList& main = *document.MainNetlist();
    CNetList& var1 = Netlist("VAR1");

    // Version-1 wires: the colour pair split at the first "/".
    CWireTable& wires = *var1.WireTable;
    // The three rows show the split rule. "GRN/YEL" becomes GRN and YEL, a pair without a slash
    // leaves the stripe empty, and only the first slash splits.
    ASSERT_EQ(wires.gridarray.RowCount(), 3);
    EXPECT_EQ(wires.gridarray.At(1, 1).ToString(), "GRN");
    EXPECT_EQ(wires.gridarray.At(1, 2).ToString(), "YEL");
    EXPECT_EQ(wires.gridarray.At(2, 2).ToString(), "");
    // Row 3 is the worked case: base A, stripe "B/C". A second slash stays inside the stripe.
    EXPECT_EQ(wires.gridarray.At(3, 1).ToString(), "A");
    EXPECT_EQ(wires.gridarray.At(3, 2).ToString(), "B/C");
    // The 0 a save stores for no colour reads back as no colour.
    EXPECT_EQ(main.WireTable->gridarray.At(1, 2).ToString(), "(none)");

    // Version-1 groups likewise.
    EXPECT_EQ(var1.GroupTable->gridarray.At(1, 3).ToString(), "GRN");
    EXPECT_EQ(var1.GroupTable->gridarray.At(1, 4).ToString(), "YEL");

    // Version-2 colours, then the old combined colour record adds both of its names.
    QStringList colours;
    // Collects every name in column 1 of MAIN's colour table, so the check below does not depend
    // on row order.
    for (int row = 1; row <= main.ColorTable->gridarray.RowCount(); ++row) {
        colours << main.ColorTable->gridarray.At(row, 1).ToString();
    }
    // All three names must be present: RED from the version-2 records, and ORN and VIO from the
    // combined record.
    EXPECT_TRUE(colours.contains("RED") && colours.contains("ORN") && colours.contains("VIO"))
        << colours.join(",").toStdString();

    // Texts in Windows-1252, the undefined bytes included.
    EXPECT_EQ(main.MessageTable->gridarray.At(2, 1).ToString(),
              QString::fromUtf8("Caf\u00e9 \u20ac ") + QChar(0x81) + QChar(0x8D) + QChar(0x8F) +
                  QChar(0x90) + QChar(0x9D));
    EXPECT_EQ(main.MessageTable->plabelarray.At(1, 1).ToString(), "LABEL A");
    // The second label array holds numbers. Its first row's column 0 reads back as 100.
    EXPECT_EQ(main.MessageTable->plabel2array.At(1, 0).ToInteger(), 100);
    EXPECT_DOUBLE_EQ(main.TestParameterTable->gridarray.At(2, 2).ToDouble(), 0.04);
    EXPECT_EQ(main.TestParameterTable->gridarray.At(2, 5).ToLong(), 2);  // its own Sequence
    // A 300-character sequence text arrives whole.
    EXPECT_EQ(main.SequenceTable->gridarray.At(2, 4).ToString().size(), 300);
    EXPECT_EQ(Netlist("MANUAL NETLISTS").CodeTable->gridarray.At(1, 0).ToString(), "NET1");
    EXPECT_TRUE(Netlist("MANUAL NETLISTS").FixtureTable->gridMain);
    EXPECT_EQ(var1.SwitchesTable->gridarray.At(1, 1).ToString(), "DS1");

    // Customer lists.
    ASSERT_EQ(document.NetlistInfos().Count(), 1);
    // The customer lists are indexed from 1 like the netlists, and a stored true reads as true.
    EXPECT_EQ(document.NetlistInfos().Item(1)->m_sPartID, "P-100");
    EXPECT_TRUE(document.NetlistInfos().Item(1)->m_bComplete);
    EXPECT_EQ(*document.FeatureCodes().Item(1), "FC1,VAR1");
    ASSERT_EQ(document.AssemblyOrder().Count(), 2);
    EXPECT_TRUE(document.AssemblyOrder().Item(1)->m_bOrdered);
    EXPECT_EQ(document.AssemblyOrder().Item(2)->m_sNetlist, "MANUAL NETLISTS");

    // The compile state and the program beside the document.
    EXPECT_TRUE(document.ChangedSinceCompile());
    // The stored program, whose test parameters hold bytes a text read would change.
    const QByteArray program = Fixture("all_records.qvf").right(108);
    // Confirms that the fixture still holds these bytes, so the comparison with all.bin would
    // catch a read that alters them.
    ASSERT_EQ(program.mid(34, 11), QByteArray::fromHex("0001abcd0000ff1a0d0a99"));
    // The program is written beside the opened document as all.bin, named after all.qvf.
    EXPECT_EQ(ReadAll(dir_ + "/all.bin"), program);

    // Stable after one cycle: write, read, write again gives the same bytes.
    const QString first = dir_ + "/first.qvf";
    // The first save passes the file it was read from as WriteDocument's second argument. The
    // second save does the same with first.qvf.
    ASSERT_TRUE(WriteDocument(first, path));
    // Tears the document down and puts the tabs back to MAIN alone, as StartClosed's window would
    // show, so the second read starts from nothing.
    DestroyAllNetlists();
    Window().Tabs = QStringList{"MAIN"};
    ASSERT_TRUE(Read(first));
    const QString second = dir_ + "/second.qvf";
    ASSERT_TRUE(WriteDocument(second, first));
    // One cycle may normalise the golden file, but a second write must repeat the first byte for
    // byte.
    EXPECT_TRUE(ReadAll(second) == ReadAll(first)) << Difference(ReadAll(second), ReadAll(first));
    // The program comes through both saves as the tail of the written file.
    EXPECT_TRUE(ReadAll(second).endsWith(program));
}

// Yes/no values read from the file keep their stored number on save, and values the program sets
// are written as -1 or 0.
TEST_F(DocumentFiles, StoredYesNoValuesGoBackAsTheyWere) {
    const QString path = Place("stored_booleans.qvf", "flags.qvf");
    ASSERT_TRUE(Read(path));
    Document& document = State();
    EXPECT_TRUE(document.ChangedSinceCompile());
    // The first customer entry was stored as 1 and reads as true. The second reads as false.
    ASSERT_EQ(document.NetlistInfos().Count(), 2);
    EXPECT_TRUE(document.NetlistInfos().Item(1)->m_bComplete);
    EXPECT_FALSE(document.NetlistInfos().Item(2)->m_bComplete);
    ASSERT_EQ(document.AssemblyOrder().Count(), 2);
    EXPECT_TRUE(document.AssemblyOrder().Item(1)->m_bOrdered);
    EXPECT_FALSE(document.AssemblyOrder().Item(2)->m_bOrdered);

    // Read and saved: the stored 1s stay 1s.
    const QString out = dir_ + "/again.qvf";
    // A save without changes gives the golden file back, so stored 1s are not turned into -1s.
    ASSERT_TRUE(WriteDocument(out));
    EXPECT_TRUE(ReadAll(out) == Fixture("stored_booleans.qvf"))
        << Difference(ReadAll(out), Fixture("stored_booleans.qvf"));

    // Values the program sets are stored as -1 and 0.
    SetModified(true);
    // Only these two values are set by the program. The other two keep their read values.
    document.NetlistInfos().Item(2)->m_bComplete = true;
    document.AssemblyOrder().Item(1)->m_bOrdered = false;
    ASSERT_TRUE(WriteDocument(out));
    const Expected<DocumentImage> image = DocumentCodec::Parse(ReadAll(out));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->header.changedSinceCompile, -1);
    QList<int> stored;
    // Gathers field 4 of each NetlistInfo record, then field 0 of each AssemblyOrder record, in
    // file order.
    for (const DocBlock& block : image->blocks) {
        if (block.type == DocRecordType::NetlistInfo) {
            for (const DocRecord& r : block.records) stored << std::get<qint16>(r[4]);
        } else if (block.type == DocRecordType::AssemblyOrder) {
            for (const DocRecord& r : block.records) stored << std::get<qint16>(r[0]);
        }
    }
    // Worked result: info 1 was never touched and stays 1, and info 2 was set true and becomes -1.
    // Order 1 was set false and becomes 0, and order 2 was read false and stays 0.
    EXPECT_EQ(stored, (QList<int>{1, -1, 0, 0}));
}

// A file whose blocks come in an unusual order still puts each record in its netlist, table and
// list.
TEST_F(DocumentFiles, OutOfOrderBlocksReadAlike) {
    ASSERT_TRUE(Read(Place("out_of_order.qvf", "odd.qvf")));
    EXPECT_EQ(Netlist("VAR1").ConnectorTable->gridarray.At(1, 0).ToString(), "J9");
    EXPECT_EQ(State().MainNetlist()->ConnectorTable->gridarray.At(1, 0).ToString(), "J1");
    EXPECT_EQ(State().MainNetlist()->PinTable->gridarray.At(1, 2).ToString(), "W1");
    EXPECT_EQ(State().ParamList().Val("Switches").ToString(), "1");
    EXPECT_EQ(State().AssemblyOrder().Count(), 1);
}

// Builds a file in which some record types come in more than one block. Each later block takes the
// place of the earlier one's rows, not adds to them.
TEST_F(DocumentFiles, LaterBlocksReplaceEarlierOnes) {
    // A connector record of the seven fields the version-1 layout uses: sequence, name and five
    // further values.
    auto connector = [](int seq, const char* name) {
        return DocRecord{DocValue(qint32(seq)), DocValue(QString(name)), DocValue(qint16(2)),
                         DocValue(qint16(0)),   DocValue(qint16(0)),     DocValue(qint16(0)),
                         DocValue(QString())};
    };
    // A customer-list record of five fields, only its name set.
    auto info = [](const char* name) {
        return DocRecord{DocValue(QString(name)), DocValue(QString()), DocValue(QString()),
                         DocValue(qint16(0)), DocValue(qint16(0))};
    };
    DocumentImage image;
    // Type 150 is the block the reader calls the Netlist table (BlockMessagesOfTheReader). Types
    // 20 and 215 come twice, and type 80 comes once full and once empty.
    image.blocks = {
        DocBlock{
            150, 1, 0, 0, {}, {{DocValue(qint16(1)), DocValue(qint16(0)), DocValue(QString("V"))}}},
        DocBlock{20, 1, 0, 0, {}, {connector(1, "J1"), connector(2, "J2"), connector(3, "J3")}},
        DocBlock{20, 1, 0, 0, {}, {connector(9, "K1")}},
        DocBlock{
            80, 1, 0, 0, {}, {{DocValue(qint32(1)), DocValue(qint16(1)), DocValue(QString("M"))}}},
        DocBlock{80, 1, 0, 1, {}, {}},  // a MAIN-only block of another netlist, empty
        DocBlock{215, 0, 0, 9999, {}, {info("A"), info("B")}},
        DocBlock{215, 0, 0, 9999, {}, {info("C")}},
    };
    QByteArray bytes;
    QString why;
    ASSERT_TRUE(DocumentImageBytes::Serialize(image, &bytes, &why));
    const QString path = dir_ + "/repeat.qvf";
    WriteAll(path, bytes);
    ASSERT_TRUE(Read(path));
    CNetList& main = *State().MainNetlist();
    // The second connector block replaced J1 to J3, leaving K1 as MAIN's only connector.
    ASSERT_EQ(main.ConnectorTable->gridarray.RowCount(), 1);
    EXPECT_EQ(main.ConnectorTable->gridarray.At(1, 0).ToString(), "K1");
    // The empty type-80 block, though tagged for netlist 1, leaves MAIN's message table with no
    // rows. The earlier "M" row is gone.
    EXPECT_EQ(main.MessageTable->gridarray.RowCount(), 0);
    ASSERT_EQ(State().NetlistInfos().Count(), 1);
    // Of the two customer-list blocks, only the later one's single entry, C, remains.
    EXPECT_EQ(State().NetlistInfos().Item(1)->m_sNetlistName, "C");
}

// 32,767 rows, the most a table and a block hold: the last row must not wrap a row counter.
TEST_F(DocumentFiles, TablesAtTheirMostRowsOpenAndSave) {
    // 32767 is the largest 16-bit signed number. The damaged-file case below rejects 40000 rows by
    // this limit.
    constexpr int kRows = 32767;
    DocBlock connectors{DocRecordType::Connector, 1, 0, 0, {}, {}};
    DocBlock wires{DocRecordType::Wire, 2, 0, 0, {}, {}};
    DocBlock pins{DocRecordType::Pin, 1, 0, 0, {}, {}};
    // Row r of each table names J r or W r, so the last row's values are known. Wire stripes are
    // "0", the value a save stores for no colour.
    for (int r = 1; r <= kRows; ++r) {
        const QString n = QString::number(r);
        connectors.records.append({DocValue(qint32(r)), DocValue("J" + n), DocValue(qint16(1)),
                                   DocValue(qint16(0)), DocValue(qint16(0)), DocValue(qint16(0)),
                                   DocValue(QString())});
        wires.records.append({DocValue(qint32(r)), DocValue("W" + n), DocValue(QString("RED")),
                              DocValue(QString("0"))});
        pins.records.append(
            {DocValue(qint32(r)), DocValue("J" + n), DocValue(QString("1")), DocValue("W" + n)});
    }
    DocumentImage image;
    image.blocks = {connectors, wires, pins};
    QByteArray bytes;
    QString why;
    ASSERT_TRUE(DocumentImageBytes::Serialize(image, &bytes, &why)) << why.toStdString();
    const QString path = dir_ + "/limit.qvf";
    WriteAll(path, bytes);

    ASSERT_TRUE(Read(path));
    CNetList& main = *State().MainNetlist();
    // All three tables, read through their common base, hold every row.
    for (CTable* table :
         {static_cast<CTable*>(main.ConnectorTable.get()),
          static_cast<CTable*>(main.WireTable.get()), static_cast<CTable*>(main.PinTable.get())}) {
        ASSERT_EQ(table->gridarray.RowCount(), kRows);
    }
    // The last row of each table holds its own values, which shows the count did not wrap before
    // it.
    EXPECT_EQ(main.ConnectorTable->gridarray.At(kRows, 0).ToString(), "J32767");
    EXPECT_EQ(main.WireTable->gridarray.At(kRows, 0).ToString(), "W32767");
    EXPECT_EQ(main.PinTable->gridarray.At(kRows, 2).ToString(), "W32767");

    const QString out = dir_ + "/limit-saved.qvf";
    ASSERT_TRUE(WriteDocument(out));
    Expected<DocumentImage> saved = DocumentCodec::Parse(ReadAll(out));
    ASSERT_TRUE(saved);
    int full = 0;
    // Only the three tables fill blocks of exactly 32767 records. Any other block is skipped.
    for (const DocBlock& block : saved->blocks) {
        if (block.records.size() != kRows) continue;
        ++full;
        // Picks the built block of the same type, so field 1 of the last saved record can be
        // compared with what was written.
        const DocBlock& source = block.type == DocRecordType::Connector ? connectors
                                 : block.type == DocRecordType::Wire    ? wires
                                                                        : pins;
        EXPECT_EQ(block.records.last()[1], source.records.last()[1]) << block.type;
    }
    // All three full blocks were found, so none was cut short or split.
    EXPECT_EQ(full, 3);
}

// Records longer than the first piece the reader takes are read on until their end, and the
// program after them comes back whole.
TEST_F(DocumentFiles, RecordsBeyondTheFirstPieceReadOnToTheirProgram) {
    // 300 × 60,000 characters make 18,000,000 characters of records.
    constexpr int kRows = 300;  // of 60,000 characters each: 18 MB of records
    DocBlock pins{DocRecordType::Pin, 1, 0, 0, {}, {}};
    for (int r = 1; r <= kRows; ++r) {
        pins.records.append({DocValue(qint32(r)), DocValue("J" + QString::number(r)),
                             DocValue(QString("1")), DocValue(QString(60000, u'W'))});
    }
    DocumentImage image;
    image.blocks = {pins};
    // An end count of 1 makes the file carry a program after its records. With count 0, as in
    // empty.qvf, none is written.
    image.end.count = 1;
    image.program = WholeProgram(200);
    QByteArray bytes;
    QString why;
    ASSERT_TRUE(DocumentImageBytes::Serialize(image, &bytes, &why)) << why.toStdString();
    // Guards that the file really exceeds 16 MiB, so the reader must read past its first piece.
    ASSERT_GT(bytes.size(), qsizetype(16) << 20);
    const QString path = dir_ + "/long.qvf";
    WriteAll(path, bytes);

    ASSERT_TRUE(Read(path));
    const RecordArray& rows = State().MainNetlist()->PinTable->gridarray;
    ASSERT_EQ(rows.RowCount(), kRows);
    EXPECT_EQ(rows.At(kRows, 2).ToString().size(), 60000);
    // The program after the long records arrives whole beside the document as long.bin.
    EXPECT_EQ(ReadAll(dir_ + "/long.bin"), WholeProgram(200));
}

TEST_F(DocumentFiles, TruncatedFileLeavesNoDocument) {
    // Cut inside the wire blocks: the failure names them, and nothing of the read stays.
    const QString path = PlaceCutInsideTheWires();
    {
        // Exactly this critical box with its Abort File Read title is expected while the script is
        // in scope.
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Error reading file at Wire table", MsgIcon::Critical,
                              "Abort File Read");
        EXPECT_FALSE(Read(path));
    }
    // A failed read leaves no MAIN, no netlists and the tabs as at the start. The busy pointer is
    // back to idle.
    EXPECT_FALSE(State().MainNetlist());
    EXPECT_EQ(State().Netlists().Count(), 0);
    EXPECT_EQ(Window().Tabs, QStringList{"MAIN"});
    EXPECT_TRUE(BusyPointerLog::Idle());

    // The next read starts clean.
    ASSERT_TRUE(Read(Place("two_variants.qvf", "next.qvf")));
    EXPECT_EQ(State().Netlists().Count(), 4);
}

// Cuts the golden file at each block boundary in turn. Each cut must fail with a message naming
// the last complete step, and leave no document.
TEST_F(DocumentFiles, EveryBlockBoundaryCutFailsCleanly) {
    const QByteArray bytes = Fixture("two_variants.qvf");
    Expected<DocumentImage> image = DocumentCodec::Parse(bytes);
    ASSERT_TRUE(image);
    QByteArray prefix;
    QString why;
    // Encodes the header, then each block, onto one prefix. The prefix's size after each step is a
    // boundary in the golden file.
    ASSERT_TRUE(DocumentImageBytes::EncodeHeader(image->header, &prefix, &why));
    QList<QPair<qsizetype, QString>> cuts = {{prefix.size(), "start"}};
    for (const DocBlock& block : image->blocks) {
        ASSERT_TRUE(DocumentImageBytes::EncodeBlock(block, &prefix, &why));
        // A cut right after a block is reported at that block's own step. A cut right after the
        // header is reported at "start".
        cuts.append({prefix.size(), DocumentRecordLayout::Find(block.type)->StepText()});
    }
    const QString path = dir_ + "/cut.qvf";
    for (const auto& [size, step] : cuts) {
        SCOPED_TRACE(size);
        WriteAll(path, bytes.left(size));
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Error reading file at " + step, MsgIcon::Critical,
                              "Abort File Read");
        // Each cut must fail, and no MAIN may stay from the failed read.
        EXPECT_FALSE(Read(path));
        EXPECT_FALSE(State().MainNetlist());
        EXPECT_EQ(Window().Tabs, QStringList{"MAIN"});
    }
}

TEST_F(DocumentFiles, BlockMessagesOfTheReader) {
    struct Case {
        QByteArray bytes;
        const char* message;
    };
    const QByteArray empty = Fixture("empty.qvf");
    // The first 28 bytes of the empty file are its file header. Each case appends one 12-byte
    // record header from RecordHeader.
    const QByteArray header = empty.left(28);
    // For example, RecordHeader(30, 5, 0, 0) gives bytes 1E 00 05 00 followed by eight zero bytes:
    // a Wire block in an unknown version 5.
    const Case cases[] = {
        {header + RecordHeader(30, 5, 0, 0), "Wire Record Version Unsupported"},
        {header + RecordHeader(130, 1, 1, 2), "Sequences Must Be on MAIN Netlist!"},
        {header + RecordHeader(300, 1, 0, 0), "Record type, 300, Not found"},
        {header + RecordHeader(150, 1, 0, 0), "Error reading file at Netlist table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const QString path = dir_ + "/bad.qvf";
        WriteAll(path, c.bytes);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, c.message, MsgIcon::Critical, "Abort File Read");
        EXPECT_FALSE(Read(path));
        EXPECT_FALSE(State().MainNetlist());
    }
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Error reading file at start", MsgIcon::Critical,
                          "Abort File Read");
    // A file that does not exist fails at the first step, "start".
    EXPECT_FALSE(Read(dir_ + "/missing.qvf"));
}

// A file that is no sound document: the step's message, then which file, what is wrong with it
// in the user's words and what to do.
TEST_F(DocumentFiles, DamagedFilesSayWhatIsWrongWithThem) {
    // The map gives the offsets of each block's header and records. The cuts below can then land
    // inside the second block or its header.
    const QByteArray document = Fixture("two_variants.qvf");
    const Expected<DocumentFileMap> map = DocumentFileMap::Scan(document);
    ASSERT_TRUE(map);
    ASSERT_GE(map->Blocks().size(), 3);
    const DocumentFileMap::Block& second = map->Blocks()[1];
    const QString firstStep = DocumentRecordLayout::Find(map->Blocks()[0].type)->StepText();
    const QString secondStep = DocumentRecordLayout::Find(second.type)->StepText();
    // The second block needs records, or an offset three bytes into its records would fall outside
    // them.
    ASSERT_GT(second.count, 0);

    const QByteArray header = Fixture("empty.qvf").left(28);
    QByteArray noise(4096, '\0');
    // A fixed seed makes the noise the same on each run.
    QRandomGenerator random(59);
    for (char& c : noise) c = char(random.bounded(256));
    // The two bytes read as a length of 0x7FC4, which is 32708, far past the 4096 bytes of noise.
    noise[0] = char(0xC4);  // a first text longer than the file
    noise[1] = char(0x7F);
    const QByteArray pid = "; exported netlist\r\n[netlist]\r\nMAIN\r\n[wires]\r\nW1 RED\r\n";

    const QString path = dir_ + "/Job.qvf";
    const QString file = "The file " + path;
    // The advice that ends each message about a damaged or cut document.
    const QString backup = ". Open a backup copy of the document.";
    // Each case gives a file and the full box text expected. In the row-count case, -25536 keeps
    // only its low 16 bits in RecordHeader and reads back as 40000, above 32767.
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"an empty file", QByteArray(),
         "Error reading file at start\n" + file +
             " is empty: it holds no document. Open a backup copy of the document instead."},
        {"random bytes", noise,
         "Error reading file at start\n" + file +
             " is not a VORN-QEX document. Open a document (.qvf) or a template (.qvt) that "
             "VORN-QEX saved."},
        {"a PID text file", pid,
         "Error reading file at start\n" + file +
             " is a PID text file, not a VORN-QEX document. Bring it in with File > Import PID."},
        {"cut inside the file header", document.left(5),
         "Error reading file at start\n" + file + " ends early, inside its header" + backup},
        {"cut right after the file header", document.left(31),
         "Error reading file at start\n" + file + " ends early, just after its header" + backup},
        {"cut inside the records of a table", document.left(second.recordsOffset + 3),
         "Error reading file at " + secondStep + "\n" + file + " ends early, inside the " +
             secondStep + backup},
        {"cut inside the record header after a table", document.left(second.headerOffset + 5),
         "Error reading file at " + firstStep + "\n" + file + " ends early, just after the " +
             firstStep + backup},
        {"a row count above what a table holds", header + RecordHeader(30, 2, -25536, 0),
         "Error reading file at Wire table\n" + file +
             " is damaged: its Wire table claims 40000 rows, more than the 32767 a table can "
             "hold" +
             backup},
        {"more labels than a label command holds", header + RecordHeader(81, 1, 25, 0),
         "Error reading file at Plabel table\n" + file +
             " is damaged: its Plabel table claims 25 labels, more than the 20 a label command "
             "can hold" +
             backup},
        {"a table of a netlist the file does not list", header + RecordHeader(30, 2, 0, 3),
         "Error reading file at Wire table\n" + file +
             " is damaged: its Wire table belongs to a netlist that the file does not list" +
             backup},
        {"a MAIN table of another netlist", header + RecordHeader(130, 1, 1, 2),
         "Sequences Must Be on MAIN Netlist!\n" + file +
             " is damaged: its Sequence table belongs to a netlist other than MAIN" + backup},
        {"a record type of another edition", header + RecordHeader(300, 1, 0, 0),
         "Record type, 300, Not found\n" + file +
             " holds a kind of record (type 300) that this edition of VORN-QEX does not know: "
             "it was saved by another edition, or it is damaged" +
             backup},
        {"a layout of another edition", header + RecordHeader(30, 5, 0, 0),
         "Wire Record Version Unsupported\n" + file +
             " holds its Wire table in a layout (version 5) that this edition of VORN-QEX "
             "cannot read: it was saved by another edition, or it is damaged" +
             backup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed before each case, so a case's bytes never mix with the previous
        // case's.
        QFile::remove(path);
        WriteAll(path, c.bytes);
        PromptScript prompts;
        // The empty expected text leaves the check of the words to Boxes() below, which compares
        // the whole text of the single box.
        prompts.ExpectMessage(MsgResult::OK, QString(), MsgIcon::Critical, "Abort File Read");
        EXPECT_FALSE(Read(path));
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        EXPECT_EQ(prompts.Boxes().front().text, c.text);
        EXPECT_FALSE(State().MainNetlist());
    }
    QFile::remove(path);
}

// Support files from the program folder are read during an open. A bad macro line only warns,
// while a bad component line or instruction list fails the read.
TEST_F(DocumentFiles, SupportFilesDuringARead) {
    // The program folder: the shipped files, then one of them replaced.
    const QByteArray saved = qgetenv("VORN_PROGRAM_DIR");
    const QString program = TestEnv::NewTempDir();
    qputenv("VORN_PROGRAM_DIR", program.toLocal8Bit());
    for (const char* name : {"VORN.SQI", "VORN.DEV", "VORN.MAC"}) {
        ASSERT_TRUE(QFile::copy(TestEnv::ProgramDir() + "/" + name, program + "/" + name));
    }
    // Puts new bytes in place of one support file in the temporary program folder.
    auto replace = [&](const char* name, const QByteArray& bytes) {
        QFile::remove(program + "/" + name);
        WriteAll(program + "/" + name, bytes);
    };
    const QString path = Place("two_variants.qvf", "job.qvf");

    // A bad macro line is told once and the document still opens, the next time silently.
    replace("VORN.MAC", "M1,1,TEST,MAIN\r\n\r\nM1,zz,GOTO,1\r\n");
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "line 3");
        ASSERT_TRUE(Read(path));
        EXPECT_EQ(State().MacroLibrary().Count(), 1);
    }
    DestroyAllNetlists();
    // The second read goes without a PromptScript.
    ASSERT_TRUE(Read(path));
    EXPECT_EQ(State().Netlists().Count(), 4);
    DestroyAllNetlists();

    // A component line of 22 fields fails the read at its end, leaving no document; the box
    // says that the library is at fault, not the document.
    replace("VORN.DEV", QByteArray("DIODE") + QByteArray(21, ',') + "X\r\n");
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Error reading file at End", MsgIcon::Critical,
                              "Abort File Read");
        EXPECT_FALSE(Read(path));
        EXPECT_FALSE(State().MainNetlist());
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        // The box blames the component library and names the program folder, not the document.
        EXPECT_EQ(prompts.Boxes().front().text,
                  "Error reading file at End\nThe document is sound, but line 1 of the component "
                  "library VORN.DEV in the program folder " +
                      program +
                      " cannot be read. Put back the VORN.DEV that came with the program, then "
                      "open the document again.");
    }

    // An instruction list of 251 records: its own message, none of the reader's.
    QByteArray records;
    // 251 records of 85 characters each, padded with spaces and with no line ends between them.
    for (int i = 0; i < 251; ++i) records += QByteArray("CMD").leftJustified(85, ' ');
    replace("VORN.SQI", records);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Error reading sequence list file", MsgIcon::Critical,
                              "Abort File Read");
        EXPECT_FALSE(Read(path));
        EXPECT_FALSE(State().MainNetlist());
    }
    // Restores the environment variable for the tests that follow.
    qputenv("VORN_PROGRAM_DIR", saved);
}

// A file may set document parameters but not the program's own settings.
TEST_F(DocumentFiles, OnlyDocumentParametersComeFromAFile) {
    // A file that tries to move the program's folders and serial port.
    QByteArray bytes = Fixture("empty.qvf");
    QByteArray params;
    // i16 writes a 16-bit little-endian value, and txt writes a text as its 16-bit length followed
    // by its bytes.
    auto i16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    auto txt = [&](const QByteArray& s) { return i16(int(s.size())) + s; };
    // A block header with type 140, version 1, count 3 and netlist 0, then an empty text. The
    // empty text's two zero bytes are where RecordHeader puts its last zero.
    params += i16(140) + i16(1) + i16(0) + i16(3) + i16(0) + txt("");
    // Each parameter is a name, a 1, a value text and a trailing number.
    params += txt("ProgramsDirectory") + i16(1) + txt("/tmp/elsewhere") + i16(0);
    params += txt("Baud") + i16(1) + txt("110") + i16(2);
    params += txt(" Notes ") + i16(1) + txt("  hello  ") + i16(0);
    // The three parameters take the place of the 12 bytes from offset 40 to 52 of the empty
    // document.
    bytes = bytes.left(40) + params + bytes.mid(52);
    const QString path = dir_ + "/params.qvf";
    WriteAll(path, bytes);

    CParamList& list = State().ParamList();
    // The Programs folder before the read, to compare against after it.
    const SystemPath before = TestSessionObjects::Get().folders.Path(UserFolders::Programs);
    ASSERT_TRUE(Read(path));
    // Neither the folder nor the baud rate moves, and neither name becomes a parameter of the
    // document.
    EXPECT_EQ(TestSessionObjects::Get().folders.Path(UserFolders::Programs), before);
    EXPECT_NE(TestSessionObjects::Get().comm.Value(CommSettings::Baud).ToString(), "110");
    EXPECT_FALSE(list.IsParam("ProgramsDirectory", false));
    EXPECT_FALSE(list.IsParam("Baud", false));
    // " Notes " and "  hello  " are trimmed on the read, giving Notes = "hello".
    EXPECT_EQ(list.Val("Notes").ToString(), "hello");
}
