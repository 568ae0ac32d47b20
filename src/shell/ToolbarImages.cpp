/*
 * Builds the main toolbar's image lists. For each key, a 16-pixel picture is taken from the
 * desktop theme when the theme has a distinct icon, and is otherwise drawn by ToolbarPictures. It
 * is then turned into the set asked for: lightened for hot, reduced to the fixed palette with
 * hard-edged transparency for 16 colours, or greyed for disabled. Make runs this whole chain on
 * each call, so the theme is asked again every time.
 */
#include "shell/ToolbarImages.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSet>

#include "shell/ToolbarPictures.h"

namespace ToolbarImages {

namespace {

// The side of every picture in pixels; theme icons are fitted into it and drawings are made at it.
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

// The standard commands' icons in the desktop's theme, by their freedesktop names.
QString ThemeName(const QString& key) {
    static const QMap<QString, QString> names = {
        {"New", "document-new"},     {"Open", "document-open"}, {"Save", "document-save"},
        {"Print", "document-print"}, {"Cut", "edit-cut"},       {"Copy", "edit-copy"},
        {"Paste", "edit-paste"}};
    return names.value(key);
}

// The theme's picture for `key` at toolbar size, or a null image when the theme has none.
QImage ThemePicture(const QString& key) {
    const QString name = ThemeName(key);
    if (name.isEmpty() || !QIcon::hasThemeIcon(name)) return {};
    // Device pixel ratio 1.0 asks for plain pixels, but a theme may still answer at another size,
    // so the image is fitted below.
    const QImage found = QIcon::fromTheme(name)
                             .pixmap(QSize(kSize, kSize), 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    if (found.isNull()) return {};
    QImage picture(kSize, kSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // An icon that is not square keeps its shape and is centred on transparency: a 16x12 result is
    // drawn at y = (16 - 12) / 2 = 2.
    const QImage fitted = found.scaled(kSize, kSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((kSize - fitted.width()) / 2, (kSize - fitted.height()) / 2, fitted);
    return picture;
}

// Every key's picture: the theme's where it has one, else the program's own. A theme that
// answers several names with one generic icon would make buttons alike: those get the
// program's own pictures.
QMap<QString, QImage> Pictures() {
    QMap<QString, QImage> themed;
    for (const QString& key : Keys()) {
        const QImage picture = ThemePicture(key);
        // Keys with no theme name (Show, Wizard, Compile and the like) get a null image and are
        // left out here.
        if (!picture.isNull()) themed.insert(key, picture);
    }
    QSet<QString> alike;
    // Each pair of themed keys is compared once, since b starts after a; two images equal in size,
    // format and pixels mark both keys.
    for (auto a = themed.cbegin(); a != themed.cend(); ++a) {
        for (auto b = std::next(a); b != themed.cend(); ++b) {
            if (a.value() == b.value()) alike << a.key() << b.key();
        }
    }
    QMap<QString, QImage> pictures;
    for (const QString& key : Keys()) {
        pictures.insert(key, themed.contains(key) && !alike.contains(key)
                                 ? themed.value(key)
                                 : ToolbarPictures::Draw(key, kSize));
    }
    return pictures;
}

// Hot pictures: a little lighter, under the pointer.
QImage ToHot(const QImage& image) {
    QImage hot = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < hot.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(hot.scanLine(y));
        for (int x = 0; x < hot.width(); ++x) {
            // lighter(118) raises the colour's brightness by about 18%; the alpha is copied back,
            // so transparency is untouched.
            const QColor lighter = QColor::fromRgb(line[x]).lighter(118);
            line[x] = qRgba(lighter.red(), lighter.green(), lighter.blue(), qAlpha(line[x]));
        }
    }
    return hot;
}

// The sixteen colours, and a picture's background stays clear (a pixel is drawn or not).
QImage ToSixteenColours(const QImage& image) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    // Every colour in Palette16 is opaque, so each pixel's alpha is taken from the source
    // afterwards.
    QImage reduced =
        source.convertToFormat(QImage::Format_Indexed8, Palette16(), Qt::ThresholdDither)
            .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < reduced.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(reduced.scanLine(y));
        for (int x = 0; x < reduced.width(); ++x) {
            // An alpha of 128 or more makes the pixel fully opaque in its reduced colour, and 127
            // or less makes it fully transparent, so no soft edges remain.
            line[x] = qAlpha(from[x]) >= 128 ? (line[x] | 0xFF000000u) : 0u;
        }
    }
    return reduced;
}

QImage ToDisabled(const QImage& image) {
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Grey is lifted and compressed into 128 to 213: black gives 128 + 0 / 3 = 128, and
            // white gives 128 + 255 / 3 = 213. Alpha stays.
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
    const QMap<QString, QImage> pictures = Pictures();
    for (const QString& key : Keys()) {
        QImage image = pictures.value(key);
        // Hot is applied before the colour reduction, so a HotToolbar16 picture is lightened first
        // and then reduced.
        if (hot) image = ToHot(image);
        if (set == Set::Toolbar16 || set == Set::HotToolbar16) image = ToSixteenColours(image);
        if (set == Set::DisabledToolbar256) image = ToDisabled(image);
        list.insert(key, QPixmap::fromImage(image));
    }
    return list;
}

}  // namespace ToolbarImages
