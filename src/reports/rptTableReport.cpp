/*
 * Builds the layout of one netlist table's report from a TableLayout and then fills it one row at
 * a time. The constructor places caption labels, rules and detail fields, and ReportStart
 * completes the page header from the document that holds the bound table. FormatDetail is called
 * once per band: it advances row_, reads that row of the table's gridarray, formats each column by
 * its rule and returns false once the rows run out. row_ and lastRepeated_ carry over from one
 * FormatDetail call to the next.
 */
#include "reports/rptTableReport.h"

#include "model/CTable.h"
#include "model/Document.h"
#include "model/modValidation.h"
#include "platform/NativeName.h"
#include "platform/NumberFormat.h"
#include "platform/PathText.h"
#include "platform/Prompter.h"
#include "reports/modReportFrame.h"

namespace {
constexpr int kPageWidth = 10800;
}

rptTableReport::rptTableReport(const TableLayout& layout) : layout_(layout) {
    Caption = QString::fromLatin1(layout.caption);
    PageColumns = layout.across;
    HeaderHeight = kHeaderHeight;
    DetailHeight = layout.detailHeight;
    AddPageHeader(*this, kPageWidth);

    const ReportFont captionFont = ReportFont::Arial(9);
    int left = 0;
    for (std::size_t n = 0; n < layout.columns.size(); ++n) {
        const ReportColumn& column = layout.columns[n];
        // Captions and rules are repeated once per page column. The copy at index c is shifted by
        // c times PageColumnWidth, so with two columns across a caption at left 0 also appears at
        // PageColumnWidth.
        for (int copy = 0; copy < layout.across; ++copy) {
            const int x = left + copy * PageColumnWidth;
            AddHeaderLabel(QStringLiteral("lblCaption%1").arg(n + 1),
                           QRect(x, kCaptionTop, column.width, 270), captionFont, Qt::AlignHCenter,
                           QString::fromLatin1(column.caption));
            AddHeaderRule(QLine(x, kCaptionRule, x + column.width, kCaptionRule));
        }
        // A fieldWidth of 0 means the field takes the caption's full column width.
        const int fieldWidth = column.fieldWidth ? column.fieldWidth : column.width;
        // Fields are named txtField1, txtField2 and so on in layout order, and FormatDetail
        // addresses them by index n. The field list and layout_.columns must therefore stay in the
        // same order.
        AddDetailField(QStringLiteral("txtField%1").arg(n + 1),
                       QRect(left, 0, fieldWidth, layout.detailHeight),
                       ReportFont::Arial(column.fieldPoints), column.alignment);
        // Each column starts kColumnGap after the previous one ends. For example, widths 1000 and
        // 1500 give lefts of 0 and 1180.
        left += column.width + kColumnGap;
    }
}

std::shared_ptr<rptTableReport> rptTableReport::ForTable(TableKind kind) {
    const TableLayout* layout = TableLayout::ForTable(kind);
    // Kinds without a layout give nullptr, so callers must check the result before running it.
    return layout ? std::make_shared<rptTableReport>(*layout) : nullptr;
}

void rptTableReport::ReportStart() {
    // A table report runs over a table of a document, bound before it runs.
    const ::Document& document = *table_->HoldingDocument();
    SetReportHeader(*this, document, layout_.Title());
    if (layout_.refillPath) {
        if (ReportText* path = HeaderLabel("lblHeader4")) {
            // Layouts with refillPath replace lblHeader4 with the document's shown name, minus its
            // extension. If there is no such label, this step is skipped.
            path->text = ShownName(StripExtension(document.DocumentPath().Text()));
        }
    }
}

bool rptTableReport::FormatDetail() {
    // Rows are counted from 1 because row_ starts at 0 and is incremented before it is read. A
    // table with UpperBound 0 or less yields no band, and neither does a run with no table bound.
    ++row_;
    if (!table_ || table_->gridarray.UpperBound() < row_) return false;
    for (std::size_t n = 0; n < layout_.columns.size(); ++n) {
        const ReportColumn& column = layout_.columns[n];
        QString text = NullToString(table_->gridarray.At(row_, column.arrayColumn));
        switch (column.rule) {
            case ColumnRule::None:
                break;
            case ColumnRule::Number00:
                text = FormatNumberText(text, "0.00");
                break;
            // Repeated text is blanked: "A", "A", "B" prints as "A", "", "B". A single
            // lastRepeated_ is shared by every BlankRepeats column.
            case ColumnRule::BlankRepeats:
                if (text == lastRepeated_) {
                    text.clear();
                } else {
                    lastRepeated_ = text;
                }
                break;
        }
        DetailField(int(n)).text = text;
    }
    return true;
}

bool rptTableReport::OnError(int number, const QString& description) {
    // When errorNumberFirst is set, a box with "ARERROR", the number and the description comes
    // first, followed by a second box with the description alone.
    if (layout_.errorNumberFirst) MsgBox("ARERROR" + QString::number(number) + description);
    MsgBox(description);
    return false;  // shown above
}
