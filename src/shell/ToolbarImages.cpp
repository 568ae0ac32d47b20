#include "shell/ToolbarImages.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace ToolbarImages {

namespace {

constexpr int kSize = 16;

// The sixteen colours of a 4-bit display.
const QList<QRgb>& Palette16() {
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return palette;
}

QColor ColourOf(const QString& key) {
    static const QMap<QString, QColor> colours = {
        {"Show", QColor(40, 110, 200)},    {"Hide", QColor(200, 90, 40)},
        {"New", QColor(250, 250, 250)},    {"Open", QColor(230, 190, 70)},
        {"Save", QColor(60, 80, 170)},     {"Print", QColor(140, 140, 150)},
        {"Cut", QColor(200, 60, 60)},      {"Copy", QColor(90, 160, 220)},
        {"Paste", QColor(190, 150, 90)},   {"Wizard", QColor(150, 80, 190)},
        {"Labels", QColor(240, 220, 120)}, {"Compile", QColor(60, 160, 80)},
        {"Download", QColor(40, 150, 170)}};
    return colours.value(key, QColor(128, 128, 128));
}

// A rounded tile in the key's colour with its initial; hot tiles are lighter.
QImage Draw(const QString& key, bool hot) {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = ColourOf(key);
    if (hot) fill = fill.lighter(125);
    QLinearGradient gradient(0, 0, 0, kSize);
    gradient.setColorAt(0, fill.lighter(115));
    gradient.setColorAt(1, fill.darker(115));
    painter.setBrush(gradient);
    painter.setPen(QPen(fill.darker(160), 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(fill.lightness() > 160 ? Qt::black : Qt::white);
    painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, key.left(1));
    return image;
}

QImage ToSixteenColours(const QImage& image) {
    return image.convertToFormat(QImage::Format_Indexed8, Palette16(), Qt::ThresholdDither)
        .convertToFormat(QImage::Format_ARGB32);
}

QImage ToDisabled(const QImage& image) {
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = 128 + qGray(line[x]) / 3;
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return grey;
}

}  // namespace

QStringList Keys() {
    return {"Show", "Hide",  "New",    "Open",   "Save",    "Print",   "Cut",
            "Copy", "Paste", "Wizard", "Labels", "Compile", "Download"};
}

QString Name(Set set) {
    switch (set) {
        case Set::Toolbar256:
            return QStringLiteral("ImgToolbar256");
        case Set::HotToolbar256:
            return QStringLiteral("ImgHotToolbar256");
        case Set::Toolbar16:
            return QStringLiteral("ImgToolbar16");
        case Set::HotToolbar16:
            return QStringLiteral("ImgHotToolbar16");
        case Set::DisabledToolbar256:
            return QStringLiteral("ImgDisabledToolbar256");
    }
    return QString();
}

modDisplaySettings::ImageList Make(Set set) {
    modDisplaySettings::ImageList list;
    const bool hot = set == Set::HotToolbar256 || set == Set::HotToolbar16;
    for (const QString& key : Keys()) {
        QImage image = Draw(key, hot);
        if (set == Set::Toolbar16 || set == Set::HotToolbar16) image = ToSixteenColours(image);
        if (set == Set::DisabledToolbar256) image = ToDisabled(image);
        list.insert(key, QPixmap::fromImage(image));
    }
    return list;
}

}  // namespace ToolbarImages
