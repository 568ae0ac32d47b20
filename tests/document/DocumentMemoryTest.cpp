// Reading a document within the memory it needs: what the reader ignores is not held. Each read
// runs in a child process whose added memory is capped, a few times below the file's size (a
// document that memory cannot take: tests/shell/SessionDocumentKeeperTest.cpp).
#include <gtest/gtest.h>

#include "ChildRun.h"
#include "DocumentFilesFixture.h"
#include "DocumentImageBytes.h"
#include "WholeProgram.h"
#include "model/modTableRows.h"

namespace {

constexpr rlim_t kMiB = rlim_t{1} << 20;

// Serialized `image`, written to `path`.
void WriteImage(const QString& path, const DocumentImage& image) {
    QByteArray bytes;
    QString why;
    ASSERT_TRUE(DocumentImageBytes::Serialize(image, &bytes, &why)) << why.toStdString();
    WriteAll(path, bytes);
}

// A block of `type` for MAIN with `records`, its reserved text as long as a text can be.
DocBlock ReservedBlock(qint16 type, qint16 version, QList<DocRecord> records = {}) {
    return DocBlock{type, version, 0, 0, QString(0xFFFF, u'r'), std::move(records)};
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
