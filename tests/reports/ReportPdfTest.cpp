#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <vector>

#include "DocumentTestAccess.h"
#include "ReportTestSupport.h"
#include "model/CCodeTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/modNetlists.h"
#include "reports/ReportPainter.h"
#include "reports/ReportTextLayouts.h"

namespace {

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words pdftotext finds on a page, with their boxes in points.
struct Word {
    QString text;
    QRectF box;
};
std::vector<Word> Words(const QString& pdf, int page) {
    const QString html = RunTool(
        "pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    static const QRegularExpression word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">)re"
        R"re(([^<]*)</word>)re");
    std::vector<Word> words;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        QString text = found.captured(5);
        text.replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"")
            .replace("&#39;", "'");
        text.replace("&amp;", "&");
        words.push_back(
            {text, QRectF(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                          QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()))});
    }
    return words;
}

// The words printed in a place of the page (twips inside the 720-twip margins), in reading
// order, each checked to lie wholly inside it; joined without blanks.
QString TextIn(const std::vector<Word>& words, const QRect& place) {
    const QRectF box = QRectF((720 + place.x()) / 20.0, (720 + place.y()) / 20.0,
                              place.width() / 20.0, place.height() / 20.0);
    std::vector<const Word*> inside;
    for (const Word& w : words) {
        if (!box.contains(w.box.center())) continue;
        EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(w.box))
            << w.text.toStdString() << " runs out of its place";
        inside.push_back(&w);
    }
    std::sort(inside.begin(), inside.end(), [](const Word* a, const Word* b) {
        if (std::abs(a->box.top() - b->box.top()) > 1) return a->box.top() < b->box.top();
        return a->box.left() < b->box.left();
    });
    QString text;
    for (const Word* w : inside) text += w->text;
    return text;
}

QString WithoutBlanks(QString text) { return text.remove(QRegularExpression("\\s")); }

using ReportPdfTest = ReportTest;

TEST_F(ReportPdfTest, ThreePagePinsReportPrintsAsLetterPdf) {
    ASSERT_FALSE(QStandardPaths::findExecutable("pdfinfo").isEmpty()) << "poppler-utils missing";
    CPinTable& pins = *main_->PinTable;
    pins.ReDimGrid(100, pins.gridColumns);
    for (int r = 1; r <= 100; ++r) {
        pins.gridarray.Set(r, 0, "J1");
        pins.gridarray.Set(r, 1, Variant(QString::number(r)));
        pins.gridarray.Set(r, 2, Variant(QStringLiteral("W%1").arg(r)));
    }
    output_.dialogAnswers = {true};
    PrintTableReport(&pins, true);
    ASSERT_EQ(output_.outputs.size(), 1u);
    const QString pdf = output_.outputs[0].pdfPath;

    const QString info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts")))
        << info.toStdString();

    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    // The text extractor may close up runs of blanks.
    for (const char* expected :
         {"HARNESS", "Quarvel VORN-QEX", "Pins", "Compiled: 3/7/01\\s+2:05 PM", "Release:\\s+1j",
          "Printed: 12/12/26\\s+9:30 AM", "/home/user/Quarvel Data/HARNESS", "Connector",
          "Test Point", "W100", "Page\\s+3\\s+of\\s+3"})
        EXPECT_TRUE(text.contains(QRegularExpression(expected))) << expected;
}

// A document with the manual netlist beside MAIN.
class ManualNetlistPdfTest : public ReportTest {
protected:
    void SetUp() override {
        extraNetlists_ = {kManualNetlistName};
        ReportTest::SetUp();
    }
};

TEST_F(ManualNetlistPdfTest, EveryCharacterOfALongTextIsPrintedInItsPlace) {
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "poppler-utils missing";
    State().NamedAs(SystemPath(QStringLiteral(
        "/home/user/Quarvel Data/Customers/ACME Corporation/Door Harnesses/Prototype Builds/"
        "Second Series For The Northern Assembly Plant/Revision C Released For Production/"
        "ACME-4711 Door Harness Rev C.qvf")));
    std::shared_ptr<CNetList> manual = GetNetlist(kManualNetlistName);
    manual->netlistType = NetlistType::Manual;
    QString name = kManualNetlistName;
    ASSERT_TRUE(SelectNetlist(name));
    CCodeTable& code = *manual->CodeTable;
    // Entries as long as the table holds: Parameter(s) 24 characters, Notes 50.
    const QStringList rows[] = {
        {"DOOR-LH-4711", "CONTINUITY", "WWWWWWWWWWWWWWWWWWWWWWWW",
         "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"},
        {"DOOR-RH", "HIPOT", "J1-12 J2-14 J3-1 J4-22 X",
         "CHECK SHIELD DRAIN AND CONNECTOR SHELL BONDING 1234"},
        {"SEAT", "RES", "SHORT", "fits"},
    };
    Fill(code, {{rows[0][0], rows[0][1], rows[0][2], rows[0][3]},
                {rows[1][0], rows[1][1], rows[1][2], rows[1][3]},
                {rows[2][0], rows[2][1], rows[2][2], rows[2][3]}});
    PreviewTableReport(&code, 1);
    output_.dialogAnswers = {true};
    PrintTableReport(&code, true);
    ASSERT_EQ(output_.outputs.size(), 2u);
    const ReportPage& page = output_.outputs[0].document.pages.at(0);
    const std::vector<Word> words = Words(output_.outputs[1].pdfPath, 1);

    // The file name with the tab's name, and every cell, whole.
    EXPECT_EQ(TextIn(words, Named(page, "lblheader5").at(0)->rect),
              WithoutBlanks("ACME-4711 Door Harness Rev C (MANUAL NETLISTS)"));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QString field = QStringLiteral("txtField%1").arg(c + 1);
            EXPECT_EQ(TextIn(words, Named(page, field).at(std::size_t(r))->rect),
                      WithoutBlanks(rows[r][c]))
                << field.toStdString() << " of row " << r + 1;
        }
    }
    // The path keeps its start and its file name; folders from its middle give way.
    const QString path = TextIn(words, Named(page, "lblHeader4").at(0)->rect);
    EXPECT_TRUE(path.startsWith("/home/user/")) << path.toStdString();
    EXPECT_TRUE(path.contains("...")) << path.toStdString();
    EXPECT_TRUE(path.endsWith("/ACME-4711DoorHarnessRevC")) << path.toStdString();
}

// Report texts drawn through the kept layouts land where drawText puts them: the first time a
// text is met (drawn by drawText), the second (shaped and kept) and the third (drawn from what
// was kept).
TEST(ReportTextLayoutsPdfTest, TextsLandWhereDrawTextPutsThem) {
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "poppler-utils missing";
    struct Case {
        QString text;
        ReportFont font;
        Qt::Alignment alignment;
        bool wrapped;
    };
    const Case cases[] = {
        {"W1234", ReportFont::Arial(9), Qt::AlignLeft, false},
        {"RED", ReportFont::Arial(9), Qt::AlignHCenter, false},
        // Blanks at both ends, right aligned.
        {" Test Voltage ", ReportFont::Arial(9), Qt::AlignRight, false},
        {"Connector   ", ReportFont::Arial(12, true), Qt::AlignHCenter, false},
        // Wrapped over two lines, in a font the fitter made smaller.
        {"FIRST LINE\nSECOND", ReportFont{"Arial", 151, false}, Qt::AlignHCenter, true},
        // A line break in a text drawn on one line.
        {"ONE\nLINE", ReportFont::Arial(9), Qt::AlignRight, false},
        // A tab, which drawText treats its own way.
        {"TAB\tBED", ReportFont::Arial(9), Qt::AlignLeft, false},
        {QString::fromUtf8("\xc3\x9cnic\xc3\xb6"
                           "de \xe2\x82\xac 5"),
         ReportFont::Arial(9), Qt::AlignRight, false},
        // Right to left.
        {QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 12"), ReportFont::Arial(9),
         Qt::AlignRight, false},
    };
    QTemporaryDir folder;
    ReportTextLayouts layouts;
    // Every case three times over, a column a time, as `draw` draws a text.
    auto print = [&](const QString& name, auto draw) {
        const QString path = folder.filePath(name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setFullPage(true);
        QPainter painter(&printer);
        const double scale = printer.resolution() / 1440.0;
        painter.scale(scale, scale);
        for (int round = 0; round < 3; ++round) {
            int y = 720;
            for (const Case& c : cases) {
                painter.setFont(ReportPainter::Font(c.font));
                const QRect rect(720 + round * 3600, y, 3000, 540);
                const int flags = int(c.alignment | Qt::AlignTop | Qt::TextDontClip) |
                                  (c.wrapped ? 0 : int(Qt::TextSingleLine));
                draw(painter, rect, flags, c.text);
                y += 720;
            }
        }
        layouts.Flush(painter);
        return path;
    };
    const QString byDrawText =
        print("drawtext.pdf", [](QPainter& painter, const QRect& rect, int flags,
                                 const QString& text) { painter.drawText(rect, flags, text); });
    const QString byLayouts = print("layouts.pdf", [&layouts](QPainter& painter, const QRect& rect,
                                                              int flags, const QString& text) {
        layouts.Draw(painter, rect, flags, text);
    });

    const std::vector<Word> expected = Words(byDrawText, 1);
    const std::vector<Word> drawn = Words(byLayouts, 1);
    ASSERT_GE(expected.size(), 3 * std::size(cases));
    ASSERT_EQ(drawn.size(), expected.size());
    // Glyphs gathered into one run are placed by steps from one to the next, which the file
    // writes to a hundred-thousandth of a unit.
    const double tolerance = 0.001;  // points
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].text, expected[i].text);
        const QRectF& a = drawn[i].box;
        const QRectF& b = expected[i].box;
        EXPECT_LT(std::max({std::abs(a.left() - b.left()), std::abs(a.top() - b.top()),
                            std::abs(a.right() - b.right()), std::abs(a.bottom() - b.bottom())}),
                  tolerance)
            << expected[i].text.toStdString();
    }
}

}  // namespace
