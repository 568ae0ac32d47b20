#include "reports/ReportTextFitter.h"

#include <algorithm>
#include <cmath>

#include "reports/ReportPainter.h"

namespace {
const QString kEllipsis = QStringLiteral("...");

bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }
}  // namespace

// A font's measures in twips; the advances of the first 256 characters as they are asked for.
struct ReportTextFitter::Measure {
    explicit Measure(const ReportFont& font) : metrics(ReportPainter::Font(font)) {
        advances.fill(-1);
    }
    QFontMetricsF metrics;
    std::array<qreal, 256> advances;
};

ReportTextFitter::ReportTextFitter() = default;
ReportTextFitter::~ReportTextFitter() = default;

ReportTextFitter::Measure& ReportTextFitter::MeasureOf(const ReportFont& font) {
    // Most texts are in the font of the one before: that look-up makes no key.
    if (last_ && lastFont_ == font) return *last_;
    const QString key =
        font.family + u'/' + QString::number(font.twips) + (font.bold ? u'b' : u'r');
    std::shared_ptr<Measure>& measure = measures_[key];
    if (!measure) measure = std::make_shared<Measure>(font);
    lastFont_ = font;
    last_ = measure.get();
    return *measure;
}

qreal ReportTextFitter::Width(Measure& measure, const QString& text) {
    // Glyph by glyph, without kerning, which only narrows a text: a text this measure fits
    // fits as printed.
    qreal width = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= measure.advances.size()) return measure.metrics.horizontalAdvance(text);
        qreal& advance = measure.advances[code];
        if (advance < 0) advance = measure.metrics.horizontalAdvance(c);
        width += advance;
    }
    return width;
}

qreal ReportTextFitter::Height(const Measure& measure, int lines) {
    return (lines - 1) * measure.metrics.lineSpacing() + measure.metrics.ascent() +
           measure.metrics.descent();
}

void ReportTextFitter::Fit(ReportText& text) {
    if (text.text.isEmpty()) return;
    const qreal room = text.rect.width();
    const ReportFont given = text.font;
    const qreal width = Width(MeasureOf(given), text.text);
    if (width <= room) return;

    // A smaller font on one line, as large as fits (advances grow with the size; the guess is
    // checked and lowered while it does not fit).
    ReportFont font = given;
    font.twips = std::min(given.twips - 1, int(std::floor(given.twips * room / width)));
    for (; font.twips >= kMinimumTwips; --font.twips) {
        if (Width(MeasureOf(font), text.text) <= room) {
            text.font = font;
            return;
        }
    }

    font.twips = kMinimumTwips;
    if (text.overflow == TextOverflow::ElidePath) {
        const QString elided = ElidePath(MeasureOf(font), text.text, room);
        if (!elided.isEmpty()) {
            text.font = font;
            text.text = elided;
            return;
        }
        // Even the file name alone is wider than the place: it wraps as any text does.
    }

    // Wrapped over the lines the place holds.
    QStringList lines;
    for (; font.twips >= kFloorTwips; font.twips -= 5) {
        Measure& measure = MeasureOf(font);
        lines = Wrap(measure, text.text, room);
        if (Height(measure, int(lines.size())) <= text.rect.height()) break;
    }
    font.twips = std::max(font.twips, kFloorTwips);
    text.font = font;
    text.text = lines.join(u'\n');
    text.wrapped = lines.size() > 1;
}

QStringList ReportTextFitter::Wrap(Measure& measure, const QString& text, qreal room) {
    // Greedy: as many words as fit on each line; a word wider than a line is broken where the
    // line is full.
    QStringList lines;
    QString line;
    auto place = [&](const QString& word) {
        const QString joined = line.isEmpty() ? word : line + u' ' + word;
        if (Width(measure, joined) <= room) {
            line = joined;
            return;
        }
        if (!line.isEmpty()) lines << line;
        line.clear();
        QString rest = word;
        while (Width(measure, rest) > room && rest.size() > 1) {
            qsizetype take = 1;
            while (take < rest.size() && Width(measure, rest.left(take + 1)) <= room) ++take;
            lines << rest.left(take);
            rest = rest.mid(take);
        }
        line = rest;
    };
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) place(word);
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

QString ReportTextFitter::ElidePath(Measure& measure, const QString& path, qreal room) {
    qsizetype cut = path.size();
    while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
    const QString name = path.mid(cut);
    const QString folders = path.left(cut);
    const qreal left = room - Width(measure, name) - Width(measure, kEllipsis);
    if (folders.isEmpty() || left < 0) return QString();
    // The start and the end of the folders, a character at a time from either side, as long
    // as both fit.
    qsizetype head = 0;
    qsizetype tail = 0;
    qreal used = 0;
    for (bool fromStart = true; head + tail < folders.size(); fromStart = !fromStart) {
        const QChar next = fromStart ? folders[head] : folders[folders.size() - 1 - tail];
        const qreal advance = Width(measure, QString(next));
        if (used + advance > left) break;
        used += advance;
        (fromStart ? head : tail) += 1;
    }
    return folders.left(head) + kEllipsis + folders.right(tail) + name;
}
