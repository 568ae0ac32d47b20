// Opening a document within the memory it needs: what the reader ignores is not held, and a
// document that memory cannot take is refused in words. Each open runs in a child process whose
// added memory is capped, a few times below the file's size.
#include <gtest/gtest.h>

#include "ChildRun.h"
#include "DocumentFilesFixture.h"
#include "WholeProgram.h"
#include "model/modTableRows.h"

namespace {

constexpr rlim_t kMiB = rlim_t{1} << 20;

// Serialized `image`, written to `path`.
void WriteImage(const QString& path, const DocumentImage& image) {
    QByteArray bytes;
    QString why;
    ASSERT_TRUE(DocumentCodec::Serialize(image, &bytes, &why)) << why.toStdString();
    WriteAll(path, bytes);
}

// A block of `type` for MAIN with `records`, its reserved text as long as a text can be.
DocBlock ReservedBlock(qint16 type, qint16 version, QList<DocRecord> records = {}) {
    return DocBlock{type, version, 0, 0, QString(0xFFFF, u'r'), std::move(records)};
}

// Little-endian fields of a record, as the file holds them.
void Put16(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}
void PutText(QByteArray& bytes, const QByteArray& text) {
    Put16(bytes, int(text.size()));
    bytes.append(text);
}

// A field of this process's memory status in KiB ("VmRSS:", "VmHWM:").
long StatusKiB(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ')[0].toLong();
    }
    return -1;
}

// The boxes the child was shown, title and text.
std::string Boxes(const PromptScript& prompts) {
    QStringList texts;
    for (const auto& box : prompts.Boxes()) texts << box.title + u'|' + box.text;
    return texts.join(u'\n').toStdString();
}

}  // namespace

// 36 MB of reserved texts open in 24 MB: only what the document keeps is held.
TEST_F(DocumentFiles, ReservedTextsAreNotHeldWhileADocumentOpens) {
    DocumentImage image;
    image.header.reservedText = QString(0xFFFF, u'h');
    for (int i = 0; i < 560; ++i) image.blocks.append(ReservedBlock(DocRecordType::Wire, 2));
    image.blocks.append(
        ReservedBlock(DocRecordType::Wire, 2,
                      {{qint32(1), QString("W1"), QString("RED"), QString()},
                       {qint32(2), QString("W2"), QString("GRN"), QString("YEL")}}));
    image.end.count = 1;
    image.end.reservedText = QString(0xFFFF, u'e');
    image.program = WholeProgram(200);
    const QString path = dir_ + "/reserved.qvf";
    WriteImage(path, image);
    image = DocumentImage();

    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            if (!Read(path)) return std::string("not read");
            const RecordArray& wires = State().MainNetlist()->WireTable->gridarray;
            QStringList rows;
            for (int row = 1; row <= wires.RowCount(); ++row) {
                rows << wires.At(row, CWireTable::colWire).ToString() + u'/' +
                            wires.At(row, CWireTable::colBaseColor).ToString() + u'/' +
                            wires.At(row, CWireTable::colStripeColor).ToString();
            }
            const bool kept = ReadAll(dir_ + "/reserved.bin") == WholeProgram(200);
            return (rows.join(u' ') + u'|' + (kept ? "the program" : "another program"))
                .toStdString();
        },
        60000, 24 * kMiB);
    EXPECT_TRUE(run.ended) << "the open ran out of memory";
    EXPECT_EQ(run.report, "W1/RED/ W2/GRN/YEL|the program");
}

// 12 MB of long pin names: the file's copy of each goes once it is read, so the open's peak
// stays near what the document keeps (24 MB of texts) instead of adding the file to it.
TEST_F(DocumentFiles, LongTextsAreNotHeldTwiceWhileADocumentOpens) {
    constexpr int kRows = 200;
    const QString name(60000, u'W');
    QList<DocRecord> pins;
    for (int r = 1; r <= kRows; ++r) pins.append({qint32(r), QString("J1"), QString("1"), name});
    DocumentImage image;
    image.blocks = {DocBlock{DocRecordType::Pin, 1, 0, 0, {}, pins}};
    pins.clear();
    const QString path = dir_ + "/long.qvf";
    WriteImage(path, image);
    image = DocumentImage();
    const long fileKiB = long(QFileInfo(path).size() / 1024);

    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            {
                QFile peak("/proc/self/clear_refs");  // the peak starts again from here
                if (!peak.open(QIODevice::WriteOnly) || peak.write("5") != 1) return std::string();
            }
            const long before = StatusKiB("VmRSS:");
            if (!Read(path)) return std::string("not read");
            const long kept = StatusKiB("VmRSS:") - before;
            const long above = StatusKiB("VmHWM:") - before - kept;
            const RecordArray& rows = State().MainNetlist()->PinTable->gridarray;
            int whole = 0;
            for (int row = 1; row <= rows.RowCount(); ++row) {
                whole += rows.At(row, CPinTable::colWire).ToString() == name;
            }
            return QStringLiteral("%1 names whole, peak %2 kept")
                .arg(whole)
                .arg(above < fileKiB / 2 ? "near what is"
                                         : QString("%1 KiB above what is").arg(above))
                .toStdString();
        },
        60000);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.report, std::to_string(kRows) + " names whole, peak near what is kept");
}

// A document larger than memory takes is refused with the step at work and a line that says so,
// and the program goes on: found while the file is read, the open document stays as it was;
// found while its tables fill, nothing of the new one stays, and the next open works.
TEST_F(DocumentFiles, ADocumentMemoryCannotTakeIsRefusedInWords) {
#if defined(VORN_ADDRESS_SANITIZED)
    GTEST_SKIP() << "the address sanitizer's reserve leaves no room for a memory cap";
#endif
    // 8 MB of wires in 20 netlists, which take more than ten times that as table rows.
    constexpr int kNetlists = 20;
    QByteArray bytes = Fixture("empty.qvf").left(28) + RecordHeader(150, 1, kNetlists, 0);
    for (int n = 1; n <= kNetlists; ++n) {
        Put16(bytes, n);
        Put16(bytes, 0);
        PutText(bytes, "N" + QByteArray::number(n));
    }
    for (int n = 1; n <= kNetlists; ++n) {
        bytes += RecordHeader(DocRecordType::Wire, 2, kMaxTableRows, n);
        for (int row = 1; row <= kMaxTableRows; ++row) {
            Put16(bytes, row);
            Put16(bytes, 0);
            PutText(bytes, "W");
            PutText(bytes, "RED");
            PutText(bytes, "");
        }
    }
    bytes += RecordHeader(DocRecordType::End, 1, 0, 0);
    const QString large = dir_ + "/Large.qvf";
    WriteAll(large, bytes);
    const QString cause = "\nThe document " + large +
                          " is too large to open: there is not enough free memory for what it "
                          "holds. Close other programs, then open it again.";

    StartClosed();
    QString open = Place("program.qvf", "Job.qvf");
    ASSERT_TRUE(SessionDocumentKeeper::Open(open, false));
    const struct {
        const char* what;
        rlim_t cap;
        QString box;
        QString after;
    } cases[] = {
        {"reading the file", rlim_t(bytes.size()) / 2,
         "Abort File Read|Error reading file at start" + cause, open},
        {"filling the tables", 6 * rlim_t(bytes.size()),
         "Abort File Read|Error reading file at Wire table" + cause,
         "no document|" + dir_ + "/two.qvf"},
    };
    bytes.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const vorn_test::ChildRun run = vorn_test::RunInChild(
            [&] {
                std::string report;
                {
                    PromptScript prompts;
                    prompts.ExpectMessage(MsgResult::OK);
                    QString path = large;
                    if (SessionDocumentKeeper::Open(path, false)) return std::string("opened");
                    report = Boxes(prompts) + '\n';
                }
                if (const Document* document = OpenState()) {
                    return report + document->DocumentPath().toStdString();
                }
                if (Window().Tabs != QStringList{"MAIN"}) return report + "tabs left behind";
                QString next = Place("two_variants.qvf", "two.qvf");
                if (!SessionDocumentKeeper::Open(next, false))
                    return report + "the next open failed";
                return report + "no document|" + State().DocumentPath().toStdString();
            },
            60000, c.cap);
        EXPECT_TRUE(run.ended) << run.report;
        EXPECT_EQ(run.report, (c.box + u'\n' + c.after).toStdString());
    }
    EXPECT_EQ(State().DocumentPath(), open);
}
