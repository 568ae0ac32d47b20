/*
 * Draws the program's picture on a transparent square pixmap, in a 100-unit space scaled to the
 * asked size; the maker's text sits alongside.
 */
#include "shell/ProgramPicture.h"

#include <QPainter>
#include <QPainterPath>

QPixmap ProgramPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Size 50 gives scale 0.5, so the left connector, x 6 to 22, lands at 3 to 11 pixels.
    const double s = size / 100.0;
    p.scale(s, s);
    p.setPen(QPen(QColor(40, 40, 60), 2));
    p.setBrush(QColor(90, 100, 120));
    p.drawRoundedRect(QRectF(6, 20, 16, 60), 3, 3);
    p.drawRoundedRect(QRectF(78, 20, 16, 60), 3, 3);
    const QColor wires[] = {QColor(200, 40, 40), QColor(40, 140, 60), QColor(40, 80, 200),
                            QColor(220, 170, 30), QColor(30, 30, 30)};
    for (int i = 0; i < 5; ++i) {
        const double y1 = 28 + i * 11;
        // (i*3)%5 gives 0, 3, 1, 4, 2, so each wire ends at its own right-hand slot: wire 1 runs
        // from y 39 to y 61.
        const double y2 = 28 + ((i * 3) % 5) * 11;
        QPainterPath wire(QPointF(22, y1));
        wire.cubicTo(QPointF(50, y1), QPointF(50, y2), QPointF(78, y2));
        p.setPen(QPen(wires[i], 3, Qt::SolidLine, Qt::RoundCap));
        // Without this, the connectors' brush would fill each curve's closed area.
        p.setBrush(Qt::NoBrush);
        p.drawPath(wire);
    }
    return picture;
}

QString ProgramMakerText() {
    return QStringLiteral(
        "Quarvel Test Systems\nWire harness analyzer programming\n"
        "Copyright \u00A9 Quarvel. All rights reserved.");
}
