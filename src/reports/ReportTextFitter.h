#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "reports/ReportPage.h"

// Fits texts into their places on a report page, measured in the page's twips, so that every
// character of a cell is printed and nothing runs into its neighbour: a text wider than its
// place gets a smaller font, down to a readable minimum; then it is wrapped over the lines the
// place's height holds (below the minimum only where the place cannot hold the lines
// otherwise). A path (TextOverflow::ElidePath) loses folders from its middle instead, and keeps
// its file name. One fitter serves one layout run; it keeps the measures of the fonts it met.
class ReportTextFitter {
public:
    static constexpr int kMinimumTwips = 120;  // 6 points
    static constexpr int kFloorTwips = 60;     // 3 points: the last resort of a wrapped text

    ReportTextFitter();
    ~ReportTextFitter();
    ReportTextFitter(const ReportTextFitter&) = delete;
    ReportTextFitter& operator=(const ReportTextFitter&) = delete;

    // Fits the text into its rectangle: font size, line breaks ("\n", with `wrapped` set) or
    // the middle of a path.
    void Fit(ReportText& text);

private:
    struct Measure;
    Measure& MeasureOf(const ReportFont& font);
    qreal Width(Measure& measure, const QString& text);
    QStringList Wrap(Measure& measure, const QString& text, qreal room);
    QString ElidePath(Measure& measure, const QString& path, qreal room);
    // The height of `lines` lines of the font, from the first line's top to the last's bottom.
    static qreal Height(const Measure& measure, int lines);

    QHash<QString, std::shared_ptr<Measure>> measures_;
    // The measure asked for last, and its font.
    ReportFont lastFont_;
    Measure* last_ = nullptr;
};
