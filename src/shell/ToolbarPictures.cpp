/*
 * Draws the program's own toolbar pictures with QPainter on a transparent square. Every drawing
 * works in a 32-unit space that Draw scales to the size asked for. Each is built from a few shared
 * pieces (a folded sheet, ruled text lines, a four-pointed star, the step list) plus its own
 * shapes. Shapes are painted back to front, so later ones cover earlier ones. Draw finds the
 * drawing by its key in a fixed table.
 */
#include "shell/ToolbarPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace ToolbarPictures {

namespace {

// The pictures are laid out on a 32-unit square; a pen of 2 units is one pixel at 16 pixels.
constexpr double kGrid = 32.0;

const QColor kOutline(70, 70, 80);
const QColor kPaper(252, 252, 250);
const QColor kLine(120, 130, 150);

QPen Pen(const QColor& colour, double width = 2.0) {
    QPen pen(colour, width);
    // Round joins and caps keep corners and line ends soft once the drawing is scaled down to 16
    // pixels.
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A sheet with a folded corner.
void Sheet(QPainter& p, const QRectF& r) {
    // The fold is a third of the width: an 18-unit sheet has its top-right corner cut 6 units
    // along each edge and filled with the darker flap triangle.
    const double fold = r.width() / 3;
    const QPolygonF page({r.topLeft(), QPointF(r.right() - fold, r.top()),
                          QPointF(r.right(), r.top() + fold), r.bottomRight(), r.bottomLeft()});
    p.setPen(Pen(kOutline));
    p.setBrush(kPaper);
    p.drawPolygon(page);
    p.setBrush(QColor(210, 210, 215));
    p.drawPolygon(
        QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                   QPointF(r.right(), r.top() + fold)}));
}

// Lines of text on a sheet.
void TextLines(QPainter& p, double left, double right, double top, double bottom, double step) {
    p.setPen(Pen(kLine, 1.6));
    // Lines run from top to bottom inclusive: a top of 6, a bottom of 17 and a step of 3.5 give
    // lines at 6, 9.5, 13 and 16.5.
    for (double y = top; y <= bottom; y += step) p.drawLine(QPointF(left, y), QPointF(right, y));
}

void Star(QPainter& p, const QPointF& centre, double radius, const QColor& colour) {
    QPolygonF star;
    for (int i = 0; i < 8; ++i) {
        // Even vertices lie on the full radius and odd ones at 38% of it, which gives four points
        // with narrow waists between them.
        const double r = i % 2 == 0 ? radius : radius * 0.38;
        // Angles step by 45 degrees, starting at -90; because y points down, vertex 0 is straight
        // up, followed by right, down and left.
        const double angle = M_PI / 4 * i - M_PI / 2;
        star << centre + QPointF(r * qCos(angle), r * qSin(angle));
    }
    p.setPen(Pen(colour.darker(150), 1.2));
    p.setBrush(colour);
    p.drawPolygon(star);
}

// The Sequence window: numbered steps down a sheet.
void StepList(QPainter& p) {
    p.setPen(Pen(kOutline));
    p.setBrush(QColor(235, 242, 252));
    p.drawRect(QRectF(2, 3, 19, 26));
    for (int i = 0; i < 4; ++i) {
        // Rows sit at y 8, 13.5, 19 and 24.5, each with a blue square marker at x 5 and a line
        // from 10 to 18.
        const double y = 8 + i * 5.5;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 170));
        p.drawRect(QRectF(5, y - 1.5, 3, 3));
        p.setPen(Pen(kLine, 1.6));
        p.drawLine(QPointF(10, y), QPointF(18, y));
    }
}

void DrawNew(QPainter& p) {
    Sheet(p, QRectF(8, 5, 18, 24));
    // The star's centre lies on the sheet's left edge near its top, so the star overlaps the
    // page's edge.
    Star(p, QPointF(8, 8), 7, QColor(250, 210, 40));
}

void DrawOpen(QPainter& p) {
    p.setPen(Pen(QColor(130, 90, 20)));
    p.setBrush(QColor(215, 165, 50));
    // The back of the folder with its tab; the lighter front flap drawn next slants from x 8 at y
    // 14 and covers the lower part.
    p.drawPolygon(QPolygonF({QPointF(2, 7), QPointF(11, 7), QPointF(14, 10), QPointF(26, 10),
                             QPointF(26, 26), QPointF(2, 26)}));
    p.setBrush(QColor(250, 212, 95));
    p.drawPolygon(QPolygonF({QPointF(8, 14), QPointF(31, 14), QPointF(26, 26), QPointF(2, 26)}));
}

void DrawSave(QPainter& p) {
    p.setPen(Pen(QColor(20, 35, 90)));
    p.setBrush(QColor(55, 85, 175));
    p.drawPolygon(QPolygonF(
        {QPointF(3, 3), QPointF(25, 3), QPointF(29, 7), QPointF(29, 29), QPointF(3, 29)}));
    p.setPen(Pen(kLine, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(8, 4, 16, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 195, 205));
    p.drawRect(QRectF(9, 19, 14, 9));
    p.setBrush(QColor(40, 40, 50));
    p.drawRect(QRectF(17, 21, 3, 5));
}

void DrawPrint(QPainter& p) {
    p.setPen(Pen(kOutline));
    p.setBrush(kPaper);
    // The paper going in is drawn first, so the printer body covers its lower edge; the printed
    // sheet and the green light come last.
    p.drawRect(QRectF(9, 2, 14, 12));
    p.setBrush(QColor(165, 168, 178));
    p.drawRoundedRect(QRectF(2, 12, 28, 12), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(8, 20, 16, 10));
    TextLines(p, 11, 21, 24, 27, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 190, 60));
    p.drawEllipse(QRectF(24.5, 15, 3, 3));
}

void DrawCut(QPainter& p) {
    p.setPen(Pen(QColor(95, 100, 115), 3));
    // The two blades cross above; the red rings drawn after them sit over their lower ends as
    // handles.
    p.drawLine(QPointF(11, 19), QPointF(22, 2));
    p.drawLine(QPointF(21, 19), QPointF(10, 2));
    p.setPen(Pen(QColor(200, 40, 40), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8.5, 24), 5, 5);
    p.drawEllipse(QPointF(23.5, 24), 5, 5);
}

void DrawCopy(QPainter& p) {
    p.setPen(Pen(kOutline));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 2, 15, 19));
    TextLines(p, 6, 15, 6, 17, 3.5);
    p.setPen(Pen(kOutline));
    p.setBrush(kPaper);
    p.drawRect(QRectF(13, 11, 16, 19));
    TextLines(p, 16, 26, 15, 27, 3.5);
}

void DrawPaste(QPainter& p) {
    p.setPen(Pen(QColor(110, 70, 25)));
    p.setBrush(QColor(180, 125, 60));
    p.drawRoundedRect(QRectF(3, 5, 20, 25), 2, 2);
    p.setPen(Pen(kOutline, 1.6));
    p.setBrush(QColor(190, 195, 205));
    p.drawRoundedRect(QRectF(8, 2, 10, 6), 1.5, 1.5);
    // First the board, then its grey clip over the top edge, then a folded sheet lying over the
    // board.
    Sheet(p, QRectF(13, 12, 16, 19));
    TextLines(p, 16, 26, 20, 28, 3);
}

void DrawShow(QPainter& p) {
    StepList(p);
    // Shown: a green arrow out of the list.
    p.setPen(Pen(QColor(20, 110, 30), 1.4));
    p.setBrush(QColor(50, 180, 60));
    p.drawPolygon(QPolygonF({QPointF(18, 12), QPointF(31, 19), QPointF(18, 26)}));
}

void DrawHide(QPainter& p) {
    StepList(p);
    // Hidden: a red stop mark over the list.
    p.setPen(Pen(QColor(130, 20, 20), 1.4));
    p.setBrush(QColor(215, 50, 45));
    p.drawEllipse(QPointF(23, 23), 8, 8);
    p.setPen(Pen(Qt::white, 3));
    p.drawLine(QPointF(19, 23), QPointF(27, 23));
}

void DrawWizard(QPainter& p) {
    p.setPen(Pen(QColor(45, 30, 70), 4.5));
    p.drawLine(QPointF(4, 29), QPointF(19, 14));
    p.setPen(Pen(Qt::white, 3));
    p.drawLine(QPointF(19.5, 13.5), QPointF(22, 11));
    Star(p, QPointF(24, 8), 7.5, QColor(250, 210, 40));
    Star(p, QPointF(10, 7), 4, QColor(120, 200, 250));
    Star(p, QPointF(27, 22), 4, QColor(240, 120, 200));
}

void DrawLabels(QPainter& p) {
    p.setPen(Pen(QColor(150, 110, 20)));
    p.setBrush(QColor(245, 215, 95));
    p.drawPolygon(QPolygonF(
        {QPointF(1, 16), QPointF(9, 7), QPointF(30, 7), QPointF(30, 25), QPointF(9, 25)}));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 16), 2, 2);
    // A bar code.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    // Each pair is a bar's x and width; every bar runs from y 11 to 21.
    const double bars[][2] = {{13, 1.5}, {16, 1}, {18.5, 2}, {22, 1}, {24, 1.5}, {27, 1}};
    for (const auto& bar : bars) p.drawRect(QRectF(bar[0], 11, bar[1], 10));
}

void DrawCompile(QPainter& p) {
    const QPointF centre(16, 16);
    QPainterPath gear;
    QPolygonF teeth;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // There are 32 vertices, four per tooth; the half-step offset centres each tooth's two
        // outer vertices on its angle, so tooth 0 points straight right.
        const double angle = 2 * M_PI * (i - 0.5) / (kTeeth * 4);
        // The first two vertices of each group of four lie on the outer radius of 14.5, and the
        // other two on the root radius of 10.5.
        const double r = (i % 4 == 0 || i % 4 == 1) ? 14.5 : 10.5;
        teeth << centre + QPointF(r * qCos(angle), r * qSin(angle));
    }
    gear.addPolygon(teeth);
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 4.5, 4.5);
    p.setPen(Pen(QColor(20, 80, 30), 1.6));
    p.setBrush(QColor(60, 160, 75));
    // Subtracting the 4.5-unit circle leaves the centre hole transparent rather than painted.
    p.drawPath(gear.subtracted(hole));
}

void DrawDownload(QPainter& p) {
    // The analyzer, with its row of lights.
    p.setPen(Pen(QColor(30, 40, 60)));
    p.setBrush(QColor(85, 105, 140));
    p.drawRoundedRect(QRectF(2, 20, 28, 10), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 240, 120));
    for (double x : {6.0, 10.0, 14.0}) p.drawRect(QRectF(x, 24, 2, 2));
    // The program going down into it.
    p.setPen(Pen(QColor(15, 60, 130), 1.6));
    p.setBrush(QColor(45, 130, 215));
    p.drawPolygon(QPolygonF({QPointF(13, 1), QPointF(19, 1), QPointF(19, 9), QPointF(25, 9),
                             QPointF(16, 19), QPointF(7, 9), QPointF(13, 9)}));
}

}  // namespace

QImage Draw(const QString& key, int size) {
    static const std::pair<const char*, void (*)(QPainter&)> kDrawings[] = {
        {"Show", DrawShow},        {"Hide", DrawHide},     {"New", DrawNew},
        {"Open", DrawOpen},        {"Save", DrawSave},     {"Print", DrawPrint},
        {"Cut", DrawCut},          {"Copy", DrawCopy},     {"Paste", DrawPaste},
        {"Wizard", DrawWizard},    {"Labels", DrawLabels}, {"Compile", DrawCompile},
        {"Download", DrawDownload}};
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const auto& [name, draw] : kDrawings) {
        // A linear search over the thirteen entries; an unknown key matches none, and the image
        // stays fully transparent.
        if (key != QLatin1String(name)) continue;
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 16-pixel image is scaled by 16 / 32 = 0.5, so a 2-unit pen becomes one pixel.
        painter.scale(size / kGrid, size / kGrid);
        draw(painter);
        break;
    }
    return image;
}

}  // namespace ToolbarPictures
