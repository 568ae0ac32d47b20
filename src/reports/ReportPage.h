#pragma once

#include <QLine>
#include <QRect>
#include <QString>
#include <vector>

#include "platform/SystemPath.h"

// The laid-out form of a report: pages of texts and rules in twips (1/1440 inch), measured from
// the top-left corner of the printable area (inside the page margins).

// A font asked for by name; the size is in twentieths of a point (Arial 8.25 is 165), so that
// it is a whole number of twips.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    int twips = 180;
    bool bold = false;
    bool operator==(const ReportFont&) const = default;

    static ReportFont Arial(double points, bool bold = false) {
        return ReportFont{QStringLiteral("Arial"), int(points * 20 + 0.5), bold};
    }
};

// What a text wider than its place gives up to fit (ReportTextFitter): any text its font size,
// then its one line; a path the folders in its middle.
enum class TextOverflow { Wrap, ElidePath };

// One text: what it says, where, in which font and how it is aligned (Qt::AlignLeft,
// Qt::AlignHCenter or Qt::AlignRight). `name` is the label or field it came from. A text the
// layout wrapped holds its lines separated by "\n".
struct ReportText {
    QString name;
    QString text;
    QRect rect;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    TextOverflow overflow = TextOverflow::Wrap;
    bool wrapped = false;
};

struct ReportPage {
    std::vector<ReportText> texts;
    std::vector<QLine> rules;
};

// A whole report as the engine laid it out.
struct ReportDocument {
    QString caption;     // the preview window's caption and the print job's name
    SystemPath pdfFile;  // the file a print to PDF proposes (empty for the print system's own)
    bool landscape = false;
    int marginLeft = 720, marginRight = 720, marginTop = 720, marginBottom = 720;
    std::vector<ReportPage> pages;
};
