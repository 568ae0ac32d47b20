#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QSet>
#include <QString>

#include "platform/SessionServices.h"

class QPainter;

// Draws report texts where QPainter::drawText(rect, flags, text) places them, and keeps the
// shaped glyphs of a text met a second time (in the same font, width and alignment) for every
// later time: a report repeats its connector, pin and colour names down its pages, variants
// repeat their netlist's texts, and shaping a text costs more than printing its glyphs. A text
// met once is drawn by drawText, so a long column of different names costs no more than
// before. Kept glyphs that follow one another in one font go to the printer as one run, under
// one text header instead of one per text, until Flush; texts keep their order on the page.
// Texts with tabs or other control characters, and texts on devices other than a printer or
// PDF file (the preview), are always drawn by drawText.
class ReportTextLayouts {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Reports;
    // Draws `text` into `rect` in the painter's font; `flags` as drawText takes them (a
    // horizontal alignment, Qt::AlignTop, Qt::TextDontClip and Qt::TextSingleLine or not).
    void Draw(QPainter& painter, const QRect& rect, int flags, const QString& text);
    // Draws the glyphs still held for the run; before the painter's page or state changes.
    void Flush(QPainter& painter);

private:
    struct Key {
        QString text;
        QFont font;
        int dpi;
        int width;
        int flags;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept;

    // Glyphs of one font with their places from the top left of the text's rectangle.
    struct Run {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    // The runs of the text; none when drawText draws it.
    static QList<Run> Shape(const QPainter& painter, const Key& key);

    QHash<Key, QList<Run>> shaped_;
    QSet<size_t> metOnce_;  // the hashes of the texts met once
    // The run being gathered: its font, glyphs and their places on the page.
    QRawFont runFont_;
    QList<quint32> runGlyphs_;
    QList<QPointF> runPositions_;
};
