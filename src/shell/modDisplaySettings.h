#pragma once

#include <QMap>
#include <QPixmap>
#include <QString>
#include <QVariant>

class QAction;
class QToolBar;
class QWidget;

// Toolbar pictures that suit the screen: the colour depth of a drawing surface, and a copy of a
// toolbar's buttons that outlives an exchange of its image lists.
//
// A toolbar button is a QAction of the toolbar: key = objectName, caption = text, tag, image
// key, style and mixed state are the properties below, value = checked, description = status
// tip. Separators and placeholders carry no image.
namespace modDisplaySettings {

inline constexpr const char* kTag = "tag";
inline constexpr const char* kImage = "image";
inline constexpr const char* kStyle = "style";
inline constexpr const char* kMixedState = "mixedState";

enum ButtonStyle { kStyleDefault = 0, kStyleCheck = 1, kStyleSeparator = 3, kStylePlaceholder = 4 };

using ImageList = QMap<QString, QPixmap>;

// Bits per pixel of the surface `widget` draws on, as the installed ScreenProbe tells it.
int GetColorDepth(const QWidget* widget);

// The toolbar's image lists; each button's picture is resolved in them by its image key.
void SetImageList(QToolBar* toolbar, const QString& name, const ImageList& images);
void SetHotImageList(QToolBar* toolbar, const QString& name, const ImageList& images);
void SetDisabledImageList(QToolBar* toolbar, const QString& name, const ImageList& images);
// Sets a button's image key and its picture from the toolbar's lists.
void SetButtonImage(QToolBar* toolbar, QAction* button, const QString& image);

// A new button at the end of the toolbar (style 3 makes a separator).
QAction* AddButton(QToolBar* toolbar, const QString& key, int style = kStyleDefault);

// Copies every button of `toolbar` into the store, replacing what it held.
void SaveToolbarButtons(QToolBar* toolbar);
// Removes every button of `toolbar`, recreates the saved ones in order, empties the store.
void RestoreToolbarButtons(QToolBar* toolbar);

}  // namespace modDisplaySettings
