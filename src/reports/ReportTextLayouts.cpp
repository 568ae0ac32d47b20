#include "reports/ReportTextLayouts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <cmath>

namespace {
// The line width of a text that is not wrapped to its place: no line ends before a line break.
constexpr qreal kUnbounded = 0x01000000;
// The most texts kept shaped (about a kilobyte each) and met once (a hash each): more than the
// different texts of the largest document's netlists, in a few megabytes.
constexpr qsizetype kMostShaped = 8192;
constexpr qsizetype kMostMetOnce = 262144;

// The text as laid out: a line break starts a new line unless the text is drawn on one line.
// Empty when drawText treats a character specially (tabs, carriage returns, other control
// characters, length variants).
QString Shown(const QString& text, bool singleLine) {
    QString shown = text;
    for (QChar& c : shown) {
        const char16_t code = c.unicode();
        if (code == u'\n') {
            c = singleLine ? QChar(u' ') : QChar(QChar::LineSeparator);
        } else if (code < 0x20 || code == 0x9c) {
            return QString();
        }
    }
    return shown;
}
}  // namespace

size_t qHash(const ReportTextLayouts::Key& key, size_t seed) noexcept {
    return qHashMulti(seed, key.text, key.font, key.dpi, key.width, key.flags);
}

QList<ReportTextLayouts::Run> ReportTextLayouts::Shape(const QPainter& painter, const Key& key) {
    const QString shown = Shown(key.text, key.flags & Qt::TextSingleLine);
    if (shown.isEmpty()) return {};
    QTextLayout layout(shown, key.font);
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    // Lines one below the other, each on a whole unit, the font's leading between them.
    const qreal leading = QFontMetricsF(key.font).leading();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kUnbounded);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
    }
    layout.endLayout();
    QList<Run> runs;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal offset = 0;
        if (key.flags & Qt::AlignRight) {
            offset = key.width - advance;
        } else if (key.flags & Qt::AlignHCenter) {
            offset = (key.width - advance) / 2;
        }
        for (const QGlyphRun& run : line.glyphRuns()) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions) position.rx() += offset;
            runs.append(Run{run.rawFont(), run.glyphIndexes(), positions});
        }
    }
    return runs;
}

void ReportTextLayouts::Draw(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    // Kept glyphs go to a printer or PDF file as the same text drawText writes there; other
    // devices (the preview's pages) record texts as text, so they get drawText itself.
    if (painter.paintEngine()->type() != QPaintEngine::Pdf) {
        painter.drawText(rect, flags, text);
        return;
    }
    Key key{text, painter.font(), painter.device()->logicalDpiY(), rect.width(), flags};
    auto found = shaped_.constFind(key);
    if (found == shaped_.cend()) {
        const size_t hash = qHash(key, 0);
        if (!metOnce_.contains(hash)) {
            if (metOnce_.size() >= kMostMetOnce) metOnce_.clear();
            metOnce_.insert(hash);
            Flush(painter);
            painter.drawText(rect, flags, text);
            return;
        }
        if (shaped_.size() >= kMostShaped) shaped_.clear();
        found = shaped_.insert(key, Shape(painter, key));
    }
    if (found->isEmpty()) {
        Flush(painter);
        painter.drawText(rect, flags, text);
        return;
    }
    const QPointF origin(rect.topLeft());
    for (const Run& run : *found) {
        if (!(run.font == runFont_)) {
            Flush(painter);
            runFont_ = run.font;
        }
        runGlyphs_.append(run.glyphs);
        for (const QPointF& position : run.positions) runPositions_.append(origin + position);
    }
}

void ReportTextLayouts::Flush(QPainter& painter) {
    if (runGlyphs_.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(runFont_);
    run.setGlyphIndexes(runGlyphs_);
    run.setPositions(runPositions_);
    painter.drawGlyphRun(QPointF(0, 0), run);
    runGlyphs_.clear();
    runPositions_.clear();
}
