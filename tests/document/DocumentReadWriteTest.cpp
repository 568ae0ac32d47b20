// ReadDocument, WriteDocument, OpenDocument and CloseDocument on real files in temp folders,
// against the golden files of make_document_fixtures.py.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <functional>
#include <utility>

#include "BusyPointerLog.h"
#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "TestEnv.h"
#include "document/DocumentCodec.h"
#include "document/DocumentFileMap.h"
#include "document/DocumentRecordLayout.h"
#include "document/HeadlessDocumentShell.h"
#include "document/IOldArchiveImport.h"
#include "document/modDocumentReader.h"
#include "document/modDocumentWriter.h"
#include "document/modOpenClose.h"
#include "model/CAssemblyOrderList.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMacro.h"
#include "model/CMessageTable.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/modGlobals.h"

namespace {

QByteArray Fixture(const QString& name) {
    QFile file(QStringLiteral(VORN_SOURCE_DIR "/tests/document/fixtures/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// A document record header: type, version, count and netlist, the reserved fields empty.
QByteArray RecordHeader(int type, int version, int count, int netlist) {
    QByteArray b;
    for (int v : {type, version, 0, count, netlist, 0}) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    }
    return b;
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString FieldText(const DocValue& v) {
    return std::visit(
        [](const auto& x) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, QString>) {
                return "\"" + x + "\"";
            } else {
                return QString::number(x);
            }
        },
        v);
}

// Where two document files part: the first block or record that differs, for failure output.
std::string Difference(const QByteArray& a, const QByteArray& b) {
    std::optional<DocumentImage> x = DocumentCodec::Parse(a, nullptr);
    std::optional<DocumentImage> y = DocumentCodec::Parse(b, nullptr);
    if (!x || !y) return "a file does not parse";
    if (x->header.lastCompileDate != y->header.lastCompileDate ||
        x->header.changedSinceCompile != y->header.changedSinceCompile) {
        return "file headers differ";
    }
    for (qsizetype i = 0; i < std::min(x->blocks.size(), y->blocks.size()); ++i) {
        const DocBlock& p = x->blocks[i];
        const DocBlock& q = y->blocks[i];
        if (p.type != q.type || p.version != q.version || p.netlistIndex != q.netlistIndex ||
            p.records.size() != q.records.size()) {
            return QStringLiteral("block %1: type %2/%3 v%4/%5 netlist %6/%7 count %8/%9")
                .arg(i)
                .arg(p.type)
                .arg(q.type)
                .arg(p.version)
                .arg(q.version)
                .arg(p.netlistIndex)
                .arg(q.netlistIndex)
                .arg(p.records.size())
                .arg(q.records.size())
                .toStdString();
        }
        for (qsizetype r = 0; r < p.records.size(); ++r) {
            for (qsizetype f = 0; f < p.records[r].size(); ++f) {
                if (p.records[r][f] != q.records[r][f]) {
                    return QStringLiteral("block %1 (type %2) record %3 field %4: %5 / %6")
                        .arg(i)
                        .arg(p.type)
                        .arg(r + 1)
                        .arg(f + 1)
                        .arg(FieldText(p.records[r][f]), FieldText(q.records[r][f]))
                        .toStdString();
                }
            }
        }
    }
    if (x->blocks.size() != y->blocks.size()) return "block counts differ";
    return x->program == y->program ? "end records differ" : "programs differ";
}

// An old-archive import that runs `run`, installed while it lives.
class ArchiveImportStub final : public IOldArchiveImport {
public:
    explicit ArchiveImportStub(std::function<bool(QString&)> run)
        : run_(std::move(run)), installed_(this) {}
    bool ImportOldArchive(QString& path) override { return run_(path); }

private:
    std::function<bool(QString&)> run_;
    ScopedService<IOldArchiveImport> installed_;
};

class DocumentFiles : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        HeadlessDocumentShell::Instance() = HeadlessDocumentShell();
        // As the main window's load does: the folder and serial parameters.
        State().ParamList().LoadDirectoryParameters();
        State().ParamList().LoadCommParameters();
        dir_ = TestEnv::NewTempDir();
    }
    void TearDown() override {
        IOldArchiveImport::Install(nullptr);
        ModelTest::TearDown();
    }

    // A golden file copied into the temp folder under `as`.
    QString Place(const QString& fixture, const QString& as) {
        const QString path = dir_ + "/" + as;
        WriteAll(path, Fixture(fixture));
        return path;
    }

    // Opens as the Open command does: parameters at their defaults, then the read.
    bool Read(const QString& path) {
        State().ParamList().LoadFilePropertyParameters();
        State().DocumentOpen = true;
        return ReadDocument(path);
    }

    CNetList& Netlist(const QString& name) {
        std::shared_ptr<CNetList> netlist = GetNetlist(name);
        EXPECT_TRUE(netlist) << name.toStdString();
        return *netlist;
    }

    QString dir_;
};

}  // namespace

TEST_F(DocumentFiles, EmptyDocumentReadsAndWritesBackItsSixtyFourBytes) {
    const QString path = Place("empty.qvf", "empty.qvf");
    WriteAll(dir_ + "/empty.bin", "left alone");
    ASSERT_TRUE(Read(path));
    EXPECT_EQ(ReadAll(dir_ + "/empty.bin"), "left alone");  // Count 0: no program to write
    QFile::remove(dir_ + "/empty.bin");
    EXPECT_EQ(State().Netlists().Count(), 1);
    EXPECT_EQ(State().CurrentNetlist, State().MainNetlist);

    const QString out = dir_ + "/copy.qvf";
    ASSERT_TRUE(WriteDocument(out));
    EXPECT_TRUE(ReadAll(out) == Fixture("empty.qvf"))
        << Difference(ReadAll(out), Fixture("empty.qvf"));
}

TEST_F(DocumentFiles, CanonicalDocumentGoesBackByteForByte) {
    const QString path = Place("two_variants.qvf", "job.qvf");
    ASSERT_TRUE(Read(path));

    SharedState& state = State();
    ASSERT_EQ(state.Netlists().Count(), 4);
    EXPECT_EQ((*state.Netlists().Item(2))->NetlistName(), "VAR1");
    EXPECT_EQ((*state.Netlists().Item(4))->netlistIndex(), 3);
    EXPECT_EQ(Netlist("MANUAL NETLISTS").netlistType, 1);
    EXPECT_EQ(Window().Tabs, (QStringList{"MAIN", "VAR1", "VAR2", "MANUAL NETLISTS"}));
    EXPECT_EQ(state.CurrentNetlist, state.MainNetlist);
    EXPECT_DOUBLE_EQ(state.LastCompileDate, 45200.25);
    EXPECT_FALSE(state.ChangedSinceCompile);

    // A tab linked to MAIN's fixture: the flag and one empty row of its own.
    CFixtureTable& linked = *Netlist("VAR2").FixtureTable;
    EXPECT_TRUE(linked.gridMain);
    EXPECT_EQ(linked.gridarray.RowCount(), 1);
    EXPECT_TRUE(linked.gridarray.At(1, 0).ToString().isEmpty());

    // Rows get the block's netlist in their Netlist column.
    CPinTable& pins = *Netlist("VAR1").PinTable;
    ASSERT_EQ(pins.gridarray.RowCount(), 1);
    EXPECT_EQ(pins.gridarray.At(1, pins.NetlistColumn()).ToLong(), 1);
    EXPECT_EQ(Netlist("MANUAL NETLISTS").CodeTable->gridarray.RowCount(), 2);

    // Parameters from the file hold their text.
    EXPECT_EQ(state.ParamList().Val("ManualNet").ToString(), "1");
    EXPECT_TRUE(state.ParamList().ValEquals("TestVoltage", 12));
    EXPECT_EQ(state.MainNetlist->MessageTable->plabelarray.RowCount(), 20);

    const QString out = dir_ + "/again.qvf";
    ASSERT_TRUE(WriteDocument(out));
    EXPECT_TRUE(ReadAll(out) == Fixture("two_variants.qvf"))
        << Difference(ReadAll(out), Fixture("two_variants.qvf"));
}

TEST_F(DocumentFiles, EveryRecordTypeReachesItsTable) {
    const QString path = Place("all_records.qvf", "all.qvf");
    ASSERT_TRUE(Read(path));
    SharedState& state = State();
    CNetList& main = *state.MainNetlist;
    CNetList& var1 = Netlist("VAR1");

    // Version-1 wires: the colour pair split at the first "/".
    CWireTable& wires = *var1.WireTable;
    ASSERT_EQ(wires.gridarray.RowCount(), 3);
    EXPECT_EQ(wires.gridarray.At(1, 1).ToString(), "GRN");
    EXPECT_EQ(wires.gridarray.At(1, 2).ToString(), "YEL");
    EXPECT_EQ(wires.gridarray.At(2, 2).ToString(), "");
    EXPECT_EQ(wires.gridarray.At(3, 1).ToString(), "A");
    EXPECT_EQ(wires.gridarray.At(3, 2).ToString(), "B/C");
    // The 0 a save stores for no colour reads back as no colour.
    EXPECT_EQ(main.WireTable->gridarray.At(1, 2).ToString(), "(none)");

    // Version-1 groups likewise.
    EXPECT_EQ(var1.GroupTable->gridarray.At(1, 3).ToString(), "GRN");
    EXPECT_EQ(var1.GroupTable->gridarray.At(1, 4).ToString(), "YEL");

    // Version-2 colours, then the old combined colour record adds both of its names.
    QStringList colours;
    for (int row = 1; row <= main.ColorTable->gridarray.RowCount(); ++row) {
        colours << main.ColorTable->gridarray.At(row, 1).ToString();
    }
    EXPECT_TRUE(colours.contains("RED") && colours.contains("ORN") && colours.contains("VIO"))
        << colours.join(",").toStdString();

    // Texts in Windows-1252, the undefined bytes included.
    EXPECT_EQ(main.MessageTable->gridarray.At(2, 1).ToString(),
              QString::fromUtf8("Caf\u00e9 \u20ac ") + QChar(0x81) + QChar(0x8D) + QChar(0x8F) +
                  QChar(0x90) + QChar(0x9D));
    EXPECT_EQ(main.MessageTable->plabelarray.At(1, 1).ToString(), "LABEL A");
    EXPECT_EQ(main.MessageTable->plabel2array.At(1, 0).ToInteger(), 100);
    EXPECT_DOUBLE_EQ(main.TestParameterTable->gridarray.At(2, 2).ToDouble(), 0.04);
    EXPECT_EQ(main.TestParameterTable->gridarray.At(2, 5).ToLong(), 2);  // its own Sequence
    EXPECT_EQ(main.SequenceTable->gridarray.At(2, 4).ToString().size(), 300);
    EXPECT_EQ(Netlist("MANUAL NETLISTS").CodeTable->gridarray.At(1, 0).ToString(), "NET1");
    EXPECT_TRUE(Netlist("MANUAL NETLISTS").FixtureTable->gridMain);
    EXPECT_EQ(var1.SwitchesTable->gridarray.At(1, 1).ToString(), "DS1");

    // Customer lists.
    ASSERT_EQ(state.NetlistInfos().Count(), 1);
    EXPECT_EQ(state.NetlistInfos().Item(1)->m_sPartID, "P-100");
    EXPECT_TRUE(state.NetlistInfos().Item(1)->m_bComplete);
    EXPECT_EQ(*state.FeatureCodes().Item(1), "FC1,VAR1");
    ASSERT_EQ(state.AssemblyOrder().Count(), 2);
    EXPECT_TRUE(state.AssemblyOrder().Item(1)->m_bOrdered);
    EXPECT_EQ(state.AssemblyOrder().Item(2)->m_sNetlist, "MANUAL NETLISTS");

    // The compile state and the program beside the document.
    EXPECT_TRUE(state.ChangedSinceCompile);
    EXPECT_EQ(ReadAll(dir_ + "/all.bin"), QByteArray::fromHex("0001abcd0000ff1a0d0a9900"));

    // Stable after one cycle: write, read, write again gives the same bytes.
    const QString first = dir_ + "/first.qvf";
    ASSERT_TRUE(WriteDocument(first, path));
    DestroyAllNetlists();
    Window().Tabs = QStringList{"MAIN"};
    ASSERT_TRUE(Read(first));
    const QString second = dir_ + "/second.qvf";
    ASSERT_TRUE(WriteDocument(second, first));
    EXPECT_TRUE(ReadAll(second) == ReadAll(first)) << Difference(ReadAll(second), ReadAll(first));
    EXPECT_TRUE(ReadAll(second).endsWith(QByteArray::fromHex("0001abcd0000ff1a0d0a9900")));
}

TEST_F(DocumentFiles, StoredYesNoValuesGoBackAsTheyWere) {
    const QString path = Place("stored_booleans.qvf", "flags.qvf");
    ASSERT_TRUE(Read(path));
    SharedState& state = State();
    EXPECT_TRUE(state.ChangedSinceCompile);
    ASSERT_EQ(state.NetlistInfos().Count(), 2);
    EXPECT_TRUE(state.NetlistInfos().Item(1)->m_bComplete);
    EXPECT_FALSE(state.NetlistInfos().Item(2)->m_bComplete);
    ASSERT_EQ(state.AssemblyOrder().Count(), 2);
    EXPECT_TRUE(state.AssemblyOrder().Item(1)->m_bOrdered);
    EXPECT_FALSE(state.AssemblyOrder().Item(2)->m_bOrdered);

    // Read and saved: the stored 1s stay 1s.
    const QString out = dir_ + "/again.qvf";
    ASSERT_TRUE(WriteDocument(out));
    EXPECT_TRUE(ReadAll(out) == Fixture("stored_booleans.qvf"))
        << Difference(ReadAll(out), Fixture("stored_booleans.qvf"));

    // Values the program sets are stored as -1 and 0.
    SetModified(true);
    state.NetlistInfos().Item(2)->m_bComplete = true;
    state.AssemblyOrder().Item(1)->m_bOrdered = false;
    ASSERT_TRUE(WriteDocument(out));
    const std::optional<DocumentImage> image = DocumentCodec::Parse(ReadAll(out), nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->header.changedSinceCompile, -1);
    QList<int> stored;
    for (const DocBlock& block : image->blocks) {
        if (block.type == DocRecordType::NetlistInfo) {
            for (const DocRecord& r : block.records) stored << std::get<qint16>(r[4]);
        } else if (block.type == DocRecordType::AssemblyOrder) {
            for (const DocRecord& r : block.records) stored << std::get<qint16>(r[0]);
        }
    }
    EXPECT_EQ(stored, (QList<int>{1, -1, 0, 0}));
}

TEST_F(DocumentFiles, OutOfOrderBlocksReadAlike) {
    ASSERT_TRUE(Read(Place("out_of_order.qvf", "odd.qvf")));
    EXPECT_EQ(Netlist("VAR1").ConnectorTable->gridarray.At(1, 0).ToString(), "J9");
    EXPECT_EQ(State().MainNetlist->ConnectorTable->gridarray.At(1, 0).ToString(), "J1");
    EXPECT_EQ(State().MainNetlist->PinTable->gridarray.At(1, 2).ToString(), "W1");
    EXPECT_EQ(State().ParamList().Val("Switches").ToString(), "1");
    EXPECT_EQ(State().AssemblyOrder().Count(), 1);
}

TEST_F(DocumentFiles, LaterBlocksReplaceEarlierOnes) {
    auto connector = [](int seq, const char* name) {
        return DocRecord{DocValue(qint32(seq)), DocValue(QString(name)), DocValue(qint16(2)),
                         DocValue(qint16(0)),   DocValue(qint16(0)),     DocValue(qint16(0)),
                         DocValue(QString())};
    };
    auto info = [](const char* name) {
        return DocRecord{DocValue(QString(name)), DocValue(QString()), DocValue(QString()),
                         DocValue(qint16(0)), DocValue(qint16(0))};
    };
    DocumentImage image;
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
    ASSERT_TRUE(DocumentCodec::Serialize(image, &bytes, &why));
    const QString path = dir_ + "/repeat.qvf";
    WriteAll(path, bytes);
    ASSERT_TRUE(Read(path));
    CNetList& main = *State().MainNetlist;
    ASSERT_EQ(main.ConnectorTable->gridarray.RowCount(), 1);
    EXPECT_EQ(main.ConnectorTable->gridarray.At(1, 0).ToString(), "K1");
    EXPECT_EQ(main.MessageTable->gridarray.RowCount(), 0);
    ASSERT_EQ(State().NetlistInfos().Count(), 1);
    EXPECT_EQ(State().NetlistInfos().Item(1)->m_sNetlistName, "C");
}

// 32,767 rows, the most a table and a block hold: the last row must not wrap a row counter.
TEST_F(DocumentFiles, TablesAtTheirMostRowsOpenAndSave) {
    constexpr int kRows = 32767;
    DocBlock connectors{DocRecordType::Connector, 1, 0, 0, {}, {}};
    DocBlock wires{DocRecordType::Wire, 2, 0, 0, {}, {}};
    DocBlock pins{DocRecordType::Pin, 1, 0, 0, {}, {}};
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
    ASSERT_TRUE(DocumentCodec::Serialize(image, &bytes, &why)) << why.toStdString();
    const QString path = dir_ + "/limit.qvf";
    WriteAll(path, bytes);

    ASSERT_TRUE(Read(path));
    CNetList& main = *State().MainNetlist;
    for (CTable* table :
         {static_cast<CTable*>(main.ConnectorTable.get()),
          static_cast<CTable*>(main.WireTable.get()), static_cast<CTable*>(main.PinTable.get())}) {
        ASSERT_EQ(table->gridarray.RowCount(), kRows);
    }
    EXPECT_EQ(main.ConnectorTable->gridarray.At(kRows, 0).ToString(), "J32767");
    EXPECT_EQ(main.WireTable->gridarray.At(kRows, 0).ToString(), "W32767");
    EXPECT_EQ(main.PinTable->gridarray.At(kRows, 2).ToString(), "W32767");

    const QString out = dir_ + "/limit-saved.qvf";
    ASSERT_TRUE(WriteDocument(out));
    std::optional<DocumentImage> saved = DocumentCodec::Parse(ReadAll(out), nullptr);
    ASSERT_TRUE(saved);
    int full = 0;
    for (const DocBlock& block : saved->blocks) {
        if (block.records.size() != kRows) continue;
        ++full;
        const DocBlock& source = block.type == DocRecordType::Connector ? connectors
                                 : block.type == DocRecordType::Wire    ? wires
                                                                        : pins;
        EXPECT_EQ(block.records.last()[1], source.records.last()[1]) << block.type;
    }
    EXPECT_EQ(full, 3);
}

TEST_F(DocumentFiles, TruncatedFileLeavesNoDocument) {
    const QByteArray bytes = Fixture("all_records.qvf");
    // Cut inside the wire blocks: the failure names them, and nothing of the read stays.
    const qsizetype cut = bytes.indexOf("GRN/YEL");
    ASSERT_GT(cut, 0);
    const QString path = dir_ + "/cut.qvf";
    WriteAll(path, bytes.left(cut));
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Error reading file at Wire table", MsgIcon::Critical,
                              "Abort File Read");
        EXPECT_FALSE(Read(path));
    }
    EXPECT_FALSE(State().MainNetlist);
    EXPECT_EQ(State().Netlists().Count(), 0);
    EXPECT_EQ(Window().Tabs, QStringList{"MAIN"});
    EXPECT_TRUE(BusyPointerLog::Idle());

    // The next read starts clean.
    ASSERT_TRUE(Read(Place("two_variants.qvf", "next.qvf")));
    EXPECT_EQ(State().Netlists().Count(), 4);
}

TEST_F(DocumentFiles, EveryBlockBoundaryCutFailsCleanly) {
    const QByteArray bytes = Fixture("two_variants.qvf");
    std::optional<DocumentImage> image = DocumentCodec::Parse(bytes, nullptr);
    ASSERT_TRUE(image);
    QByteArray prefix;
    QString why;
    ASSERT_TRUE(DocumentCodec::EncodeHeader(image->header, &prefix, &why));
    QList<QPair<qsizetype, QString>> cuts = {{prefix.size(), "start"}};
    for (const DocBlock& block : image->blocks) {
        ASSERT_TRUE(DocumentCodec::EncodeBlock(block, &prefix, &why));
        cuts.append({prefix.size(), DocumentRecordLayout::Find(block.type)->StepText()});
    }
    const QString path = dir_ + "/cut.qvf";
    for (const auto& [size, step] : cuts) {
        SCOPED_TRACE(size);
        WriteAll(path, bytes.left(size));
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Error reading file at " + step, MsgIcon::Critical,
                              "Abort File Read");
        EXPECT_FALSE(Read(path));
        EXPECT_FALSE(State().MainNetlist);
        EXPECT_EQ(Window().Tabs, QStringList{"MAIN"});
    }
}

TEST_F(DocumentFiles, BlockMessagesOfTheReader) {
    struct Case {
        QByteArray bytes;
        const char* message;
    };
    const QByteArray empty = Fixture("empty.qvf");
    const QByteArray header = empty.left(28);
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
        EXPECT_FALSE(State().MainNetlist);
    }
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Error reading file at start", MsgIcon::Critical,
                          "Abort File Read");
    EXPECT_FALSE(Read(dir_ + "/missing.qvf"));
}

// A file that is no sound document: the step's message, then which file, what is wrong with it
// in the user's words and what to do.
TEST_F(DocumentFiles, DamagedFilesSayWhatIsWrongWithThem) {
    const QByteArray document = Fixture("two_variants.qvf");
    const std::optional<DocumentFileMap> map = DocumentFileMap::Scan(document, nullptr);
    ASSERT_TRUE(map);
    ASSERT_GE(map->Blocks().size(), 3);
    const DocumentFileMap::Block& second = map->Blocks()[1];
    const QString firstStep = DocumentRecordLayout::Find(map->Blocks()[0].type)->StepText();
    const QString secondStep = DocumentRecordLayout::Find(second.type)->StepText();
    ASSERT_GT(second.count, 0);

    const QByteArray header = Fixture("empty.qvf").left(28);
    QByteArray noise(4096, '\0');
    QRandomGenerator random(59);
    for (char& c : noise) c = char(random.bounded(256));
    noise[0] = char(0xC4);  // a first text longer than the file
    noise[1] = char(0x7F);
    const QByteArray pid = "; exported netlist\r\n[netlist]\r\nMAIN\r\n[wires]\r\nW1 RED\r\n";

    const QString path = dir_ + "/Job.qvf";
    const QString file = "The file " + path;
    const QString backup = ". Open a backup copy of the document.";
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
        QFile::remove(path);
        WriteAll(path, c.bytes);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString(), MsgIcon::Critical, "Abort File Read");
        EXPECT_FALSE(Read(path));
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        EXPECT_EQ(prompts.Boxes().front().text, c.text);
        EXPECT_FALSE(State().MainNetlist);
    }
    QFile::remove(path);
}

// Opening a file that is no sound document, or of no kind the program opens, leaves the open
// document as it was: its netlists, rows, name, caption, modified state and program.
TEST_F(DocumentFiles, AFailedOpenLeavesTheOpenDocumentAsItWas) {
    QString open = Place("program.qvf", "Job.qvf");
    ASSERT_TRUE(OpenDocument(open, false));
    SharedState& state = State();
    const int netlists = state.Netlists().Count();
    const std::shared_ptr<CNetList> main = state.MainNetlist;  // kept alive whatever happens
    RecordArray& wires = main->WireTable->gridarray;
    const int row = wires.AppendRow();
    wires.Set(row, CWireTable::colWire, Variant(QString("W99")));
    SetModified(true);
    const QByteArray program = ReadAll(dir_ + "/Job.bin");
    ASSERT_FALSE(program.isEmpty());
    const int openings = Window().AnnouncedCount(DocumentChange::Opened | DocumentChange::Closed);

    const QByteArray document = Fixture("two_variants.qvf");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"empty.qvf", QByteArray(), "is empty"},
        {"cut.qvf", document.left(document.size() / 2), "ends early"},
        {"netlist.qvf", "[netlist]\r\nMAIN\r\n", "is a PID text file"},
        {"plain.txt", "text", "Invalid file extention - .TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = dir_ + "/" + c.name;
        WriteAll(path, c.bytes);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, c.message, MsgIcon::Critical);
        EXPECT_FALSE(OpenDocument(path, false));
        EXPECT_TRUE(state.DocumentOpen);
        EXPECT_EQ(state.DocumentPath, open);
        // Nothing was opened or closed: the window has nothing to follow.
        EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Opened | DocumentChange::Closed),
                  openings);
        EXPECT_TRUE(IsModified());
        EXPECT_EQ(state.Netlists().Count(), netlists);
        EXPECT_EQ(state.MainNetlist, main);
        EXPECT_EQ(wires.RowCount(), row);
        EXPECT_EQ(wires.At(row, CWireTable::colWire).ToString(), "W99");
        EXPECT_EQ(ReadAll(dir_ + "/Job.bin"), program);
        EXPECT_TRUE(Window().Closings.isEmpty());
        QFile::remove(path);
    }
    CloseDocument();
}

TEST_F(DocumentFiles, SupportFilesDuringARead) {
    // The program folder: the shipped files, then one of them replaced.
    const QByteArray saved = qgetenv("VORN_PROGRAM_DIR");
    const QString program = TestEnv::NewTempDir();
    qputenv("VORN_PROGRAM_DIR", program.toLocal8Bit());
    for (const char* name : {"VORN.SQI", "VORN.DEV", "VORN.MAC"}) {
        ASSERT_TRUE(QFile::copy(TestEnv::ProgramDir() + "/" + name, program + "/" + name));
    }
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
        EXPECT_FALSE(State().MainNetlist);
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        EXPECT_EQ(prompts.Boxes().front().text,
                  "Error reading file at End\nThe document is sound, but line 1 of the component "
                  "library VORN.DEV in the program folder " +
                      program +
                      " cannot be read. Put back the VORN.DEV that came with the program, then "
                      "open the document again.");
    }

    // An instruction list of 251 records: its own message, none of the reader's.
    QByteArray records;
    for (int i = 0; i < 251; ++i) records += QByteArray("CMD").leftJustified(85, ' ');
    replace("VORN.SQI", records);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Error reading sequence list file", MsgIcon::Critical,
                              "Abort File Read");
        EXPECT_FALSE(Read(path));
        EXPECT_FALSE(State().MainNetlist);
    }
    qputenv("VORN_PROGRAM_DIR", saved);
}

TEST_F(DocumentFiles, OnlyDocumentParametersComeFromAFile) {
    // A file that tries to move the program's folders and serial port.
    QByteArray bytes = Fixture("empty.qvf");
    QByteArray params;
    auto i16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    auto txt = [&](const QByteArray& s) { return i16(int(s.size())) + s; };
    params += i16(140) + i16(1) + i16(0) + i16(3) + i16(0) + txt("");
    params += txt("ProgramsDirectory") + i16(1) + txt("/tmp/elsewhere") + i16(0);
    params += txt("Baud") + i16(1) + txt("110") + i16(2);
    params += txt(" Notes ") + i16(1) + txt("  hello  ") + i16(0);
    bytes = bytes.left(40) + params + bytes.mid(52);
    const QString path = dir_ + "/params.qvf";
    WriteAll(path, bytes);

    CParamList& list = State().ParamList();
    const QString before = list.Val("ProgramsDirectory").ToString();
    ASSERT_TRUE(Read(path));
    EXPECT_EQ(list.Val("ProgramsDirectory").ToString(), before);
    EXPECT_NE(list.Val("Baud").ToString(), "110");
    EXPECT_EQ(list.Val("Notes").ToString(), "hello");
}

TEST_F(DocumentFiles, SavingStoresNoColourAsZeroAndTwiceGivesTheSameFile) {
    NewDocument({"VAR1"});
    CWireTable& wires = *State().MainNetlist->WireTable;
    wires.ReDimGrid(1, wires.gridColumns);
    wires.AddRecord_v1(1, "W1", "(none)", 5, 0, "RED");
    CConnectorTable& connectors = *State().MainNetlist->ConnectorTable;
    connectors.ReDimGrid(1, connectors.gridColumns);
    connectors.AddRecord_v1(1, "J1", 4, 0, 0, 0, "", 1, 0);
    connectors.gridarray.Set(1, 2, Variant(""));  // a cleared optional number cell
    SetModified(true);

    const QString a = dir_ + "/a.qvf";
    ASSERT_TRUE(WriteDocument(a));
    EXPECT_FALSE(IsModified());
    // The table keeps showing no colour as "(none)".
    EXPECT_EQ(wires.gridarray.At(1, 1), Variant("(none)"));

    DocumentFormatError error;
    std::optional<DocumentImage> image = DocumentCodec::Parse(ReadAll(a), &error);
    ASSERT_TRUE(image);
    const DocBlock* wireBlock = image->BlocksOfType(30)[0];
    EXPECT_EQ(wireBlock->version, 2);
    EXPECT_EQ(std::get<QString>(wireBlock->records[0][2]), "0");
    EXPECT_EQ(std::get<QString>(wireBlock->records[0][3]), "RED");
    EXPECT_EQ(std::get<qint16>(image->BlocksOfType(20)[0]->records[0][3]), 0);

    const QString b = dir_ + "/b.qvf";
    ASSERT_TRUE(WriteDocument(b));
    EXPECT_EQ(ReadAll(a), ReadAll(b));
}

TEST_F(DocumentFiles, FailedSaveKeepsTheOldFile) {
    NewDocument();
    const QString path = dir_ + "/keep.qvf";
    WriteAll(path, "old contents");
    CConnectorTable& connectors = *State().MainNetlist->ConnectorTable;
    connectors.ReDimGrid(1, connectors.gridColumns);
    connectors.AddRecord_v1(1, "J1", 4, 0, 0, 0, "", 1, 0);
    connectors.gridarray.Set(1, 1, Variant("many"));
    SetModified(true);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "WRITE FAILED AT: CONNECTOR TABLES", MsgIcon::Critical,
                              "Abort File Write");
        EXPECT_FALSE(WriteDocument(path));
    }
    EXPECT_EQ(ReadAll(path), "old contents");
    EXPECT_TRUE(IsModified());
    EXPECT_TRUE(BusyPointerLog::Idle());

    // More rows than a block holds fail at their own step.
    connectors.gridarray.Set(1, 1, Variant(int16_t(4)));
    CWireTable& wires = *State().MainNetlist->WireTable;
    wires.gridarray.ReDim(32768, wires.gridColumns);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "WRITE FAILED AT: WIRES TABLES", MsgIcon::Critical,
                          "Abort File Write");
    EXPECT_FALSE(WriteDocument(path));
    EXPECT_EQ(ReadAll(path), "old contents");
}

TEST_F(DocumentFiles, DirectoryNamingNoNetlistFailsTheSave) {
    NewDocument({"VAR1"});
    State().MainNetlist->gridarray.Set(1, 1, Variant("GHOST"));
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "WRITE FAILED AT: NETLIST TABLES", MsgIcon::Critical,
                          "Abort File Write");
    EXPECT_FALSE(WriteDocument(dir_ + "/ghost.qvf"));
    EXPECT_FALSE(QFile::exists(dir_ + "/ghost.qvf"));
}

TEST_F(DocumentFiles, ReadOnlyFileIsNotReplaced) {
    NewDocument();
    const QString path = dir_ + "/locked.qvf";
    WriteAll(path, "locked");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "WRITE FAILED AT: REMOVE EXISTING", MsgIcon::Critical,
                          "Abort File Write");
    EXPECT_FALSE(WriteDocument(path));
    EXPECT_EQ(ReadAll(path), "locked");
}

TEST_F(DocumentFiles, FolderThatCannotTakeTheFileFailsAtTheHeader) {
    NewDocument();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "WRITE FAILED AT: FILE HEADER", MsgIcon::Critical,
                          "Abort File Write");
    EXPECT_FALSE(WriteDocument(dir_ + "/no/such/folder/x.qvf"));
}

TEST_F(DocumentFiles, RenamedTabKeepsItsTablesThroughASave) {
    NewDocument({"A", "B"});
    // Renaming A moves it to the end of Netlists; its directory row keeps its place.
    std::shared_ptr<CNetList> a = GetNetlist("A");
    State().Netlists().Remove("A");
    a->SetNetlistName("Z");
    State().Netlists().Add(a, "Z");
    State().MainNetlist->RenameNetlist("A", "Z");
    CConnectorTable& connectors = *a->ConnectorTable;
    connectors.ReDimGrid(1, connectors.gridColumns);
    connectors.AddRecord_v1(1, "JZ", 1, 0, 0, 0, "", 1, 1);

    const QString path = dir_ + "/renamed.qvf";
    ASSERT_TRUE(WriteDocument(path));
    DestroyAllNetlists();
    Window().Tabs = QStringList{"MAIN"};
    ASSERT_TRUE(Read(path));
    EXPECT_EQ((*State().Netlists().Item(2))->NetlistName(), "Z");
    EXPECT_EQ(Netlist("Z").ConnectorTable->gridarray.At(1, 0).ToString(), "JZ");
    EXPECT_EQ(Netlist("B").ConnectorTable->gridarray.RowCount(), 0);
}

TEST_F(DocumentFiles, ChangedParametersOnlyAreSaved) {
    NewDocument();
    CParamList& params = State().ParamList();
    params.SetVal("DwellTime", Variant(0.5));
    params.SetVal("Group", Variant(true));
    params.SetVal("Switches", Variant(int16_t(0)));  // back at its default
    params.SetVal("Author", Variant(""));            // still empty
    const QString path = dir_ + "/params.qvf";
    ASSERT_TRUE(WriteDocument(path));

    std::optional<DocumentImage> image = DocumentCodec::Parse(ReadAll(path), nullptr);
    ASSERT_TRUE(image);
    const DocBlock* block = image->BlocksOfType(140)[0];
    ASSERT_EQ(block->records.size(), 2);
    EXPECT_EQ(std::get<QString>(block->records[0][0]), "Group");
    EXPECT_EQ(std::get<QString>(block->records[0][2]), "True");
    EXPECT_EQ(std::get<qint16>(block->records[0][3]), 1);
    EXPECT_EQ(std::get<QString>(block->records[1][0]), "DwellTime");
    EXPECT_EQ(std::get<QString>(block->records[1][2]), "0.5");
}

TEST_F(DocumentFiles, ProgramTravelsWithTheDocument) {
    NewDocument();
    const QString old = dir_ + "/old.qvf";
    WriteAll(dir_ + "/old.bin", "PROGRAM");
    ASSERT_TRUE(WriteDocument(old));
    EXPECT_TRUE(ReadAll(old).endsWith("PROGRAM"));

    // Save As: the new file carries the program compiled for the document, and so does the
    // program file beside it; a stale program of the replaced file is gone.
    const QString renamed = dir_ + "/new.qvf";
    WriteAll(dir_ + "/new.bin", "STALE");
    ASSERT_TRUE(WriteDocument(renamed, old));
    EXPECT_TRUE(ReadAll(renamed).endsWith("PROGRAM"));
    EXPECT_EQ(ReadAll(dir_ + "/new.bin"), "PROGRAM");

    // Without a program the end record has Count 0 and ends the file.
    const QString bare = dir_ + "/bare.qvf";
    WriteAll(dir_ + "/bare.bin", "STALE");
    ASSERT_TRUE(WriteDocument(bare, dir_ + "/never.qvf"));
    EXPECT_FALSE(QFile::exists(dir_ + "/bare.bin"));
    EXPECT_EQ(ReadAll(bare).right(12), QByteArray::fromHex("e70301000000000000000000"));
}

TEST_F(DocumentFiles, OpenAndCloseADocument) {
    QString path = Place("program.qvf", "Job.QVF");
    WriteAll(dir_ + "/Job.dgn", "diagnostics");
    OpenDocument(path, false);
    SharedState& state = State();
    EXPECT_TRUE(state.DocumentOpen);
    EXPECT_EQ(state.DocumentPath, path);
    EXPECT_FALSE(IsModified());
    // The open is told once, when it has ended.
    EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Opened), 1);
    EXPECT_TRUE(QFile::exists(dir_ + "/Job.bin"));

    CloseDocument();
    EXPECT_FALSE(state.DocumentOpen);
    EXPECT_TRUE(state.DocumentPath.isEmpty());
    EXPECT_FALSE(state.MainNetlist);
    EXPECT_FALSE(QFile::exists(dir_ + "/Job.bin"));
    EXPECT_FALSE(QFile::exists(dir_ + "/Job.dgn"));
    // The windows were told while the document's data was still there.
    EXPECT_EQ(Window().Closings, QList<bool>{true});
    CloseDocument();  // nothing open: nothing happens
    EXPECT_EQ(Window().Closings, QList<bool>{true});
}

TEST_F(DocumentFiles, TemplateOpenedAsNewHasNoFileOfItsOwn) {
    QString path = Place("two_variants.qvf", "job.qvt");
    OpenDocument(path, true);
    const QString expected = State().ParamList().Val("ProgramsDirectory").ToString() + "/New.qvt";
    EXPECT_EQ(path, expected);
    EXPECT_EQ(State().DocumentPath, expected);
    EXPECT_TRUE(IsNewOrTemplate(State().DocumentPath));

    QString again = Place("two_variants.qvf", "job.qvt");
    OpenDocument(again, false);
    EXPECT_EQ(State().DocumentPath, again);
    EXPECT_EQ(State().Netlists().Count(), 4);  // the previous document was closed first
}

TEST_F(DocumentFiles, OpenAfterAFailedPidImportStartsClean) {
    // A PID import that fails leaves what it built while no document counts as open.
    std::shared_ptr<CNetList> main = NewDocument({"VAR1", "STALE"});
    main->WireTable->ReDimGrid(1, main->WireTable->gridColumns);
    main->WireTable->AddRecord_v1(1, "OLD", "RED", 0, 0, "BLU");
    State().DocumentOpen = false;

    QString path = Place("two_variants.qvf", "job.qvf");
    OpenDocument(path, false);
    SharedState& state = State();
    ASSERT_TRUE(state.DocumentOpen);
    EXPECT_EQ(state.Netlists().Count(), 4);
    EXPECT_FALSE(GetNetlist("STALE"));
    EXPECT_EQ(Window().Tabs, (QStringList{"MAIN", "VAR1", "VAR2", "MANUAL NETLISTS"}));
    EXPECT_EQ(state.MainNetlist->WireTable->gridarray.At(1, 0).ToString(), "W1");
}

TEST_F(DocumentFiles, OpenRefusesWhatItCannotRead) {
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {"/x/job.txt", "Invalid file extention - .TXT"},
        {"noextension", "Invalid file extention - .NOEXTENSION"},
        {"/x/old.vor", "Invalid file extention - .VOR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QString path = c.path;
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, c.message, MsgIcon::Critical, "Abort File Open");
        OpenDocument(path, false);
        EXPECT_FALSE(State().DocumentOpen);
        EXPECT_TRUE(State().DocumentPath.isEmpty());
    }

    // A failed import leaves nothing of what it built.
    {
        ArchiveImportStub failing([](QString&) {
            EnsureMainNetlist();
            QString name = "HALF";
            AddNetlist(name);
            return false;
        });
        QString broken = dir_ + "/broken.vor";
        OpenDocument(broken, false);
        EXPECT_FALSE(State().DocumentOpen);
        EXPECT_FALSE(State().MainNetlist);
        EXPECT_EQ(Window().Tabs, QStringList{"MAIN"});
    }

    // The legacy import, once installed, takes the archive.
    ArchiveImportStub taking([](QString& path) {
        path = path.left(path.size() - 3) + "qvf";
        State().DocumentPath = path;
        return true;
    });
    QString archive = dir_ + "/old.vor";
    OpenDocument(archive, false);
    EXPECT_TRUE(State().DocumentOpen);
    EXPECT_EQ(State().DocumentPath, dir_ + "/old.qvf");
}

TEST(DocumentOpenClose, IsNewOrTemplate) {
    EXPECT_TRUE(IsNewOrTemplate("C:\\X\\new.qvf"));
    EXPECT_TRUE(IsNewOrTemplate("/data/NEW.QVF"));
    EXPECT_TRUE(IsNewOrTemplate("/data/job.qvt"));
    EXPECT_TRUE(IsNewOrTemplate("/data/job.~vt"));
    EXPECT_TRUE(IsNewOrTemplate("/data/job.~VT"));
    EXPECT_FALSE(IsNewOrTemplate("/data/job.qvf"));
    EXPECT_FALSE(IsNewOrTemplate("/data/newer.qvf"));
}
