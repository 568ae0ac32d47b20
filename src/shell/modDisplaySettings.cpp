/*
 * Keeps a toolbar's pictures in step with three image lists that are stored as properties of the
 * toolbar itself. It can also save the toolbar's buttons and rebuild them after those lists
 * change. Each list is a QVariantMap from image key to QPixmap under its own property, and its
 * name sits under the property name plus "Name". Each time a list is set, the icon of every button
 * whose style carries an image is resolved again. SaveToolbarButtons copies the buttons into a
 * store owned by the session's shell layer; RestoreToolbarButtons rebuilds them from that store
 * and then empties it, so a restore needs a save before it in the same session.
 */
#include "shell/modDisplaySettings.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QWidget>
#include <vector>

#include "platform/SessionServices.h"
#include "platform/widgets/ScreenProbe.h"

namespace modDisplaySettings {

namespace {

// One entry of a button's drop-down menu, as the save copies it and the restore recreates it.
struct SavedButtonMenu {
    QString key;
    QString tag;
    QString text;
    bool enabled = true;
    bool visible = true;
};

// Everything the restore sets again on a rebuilt button. The value is 1 when the button was
// checked and 0 otherwise, and menuEntryCount alone decides whether a menu is rebuilt.
struct SavedToolbarButton {
    QString key;
    QString tag;
    QString caption;
    QVariant image;
    QVariant style;
    QString toolTip;
    QString description;
    std::vector<SavedButtonMenu> menuEntries;
    int menuEntryCount = 0;
    bool enabled = true;
    QVariant mixedState;
    QVariant value;
    bool visible = true;
    bool checkable = false;
};

// The session's one store: a save replaces it, a restore empties it.
struct SavedToolbar {
    // The store is owned by the session's shell layer, so each session has a store of its own.
    static constexpr SessionLayer kSessionLayer = SessionLayer::Shell;
    std::vector<SavedToolbarButton> buttons;
};

// Fetched again on each call, so a save or a restore reaches whichever session is current at that
// moment.
std::vector<SavedToolbarButton>& Store() {
    return SessionServices::Current().Own<SavedToolbar>().buttons;
}

// The property names under which the toolbar keeps its normal, hot and disabled lists.
constexpr const char* kImageList = "imageList";
constexpr const char* kHotImageList = "hotImageList";
constexpr const char* kDisabledImageList = "disabledImageList";

// Reads a list back from the toolbar property. An unset property gives an empty map, so every key
// lookup in it misses.
ImageList ListOf(const QToolBar* toolbar, const char* property) {
    const QVariantMap map = toolbar->property(property).toMap();
    ImageList list;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        list.insert(it.key(), it.value().value<QPixmap>());
    }
    return list;
}

// Writes the list as a QVariantMap, with each QPixmap wrapped in a QVariant, and records its name
// under the property name plus "Name", e.g. "hotImageListName".
void StoreList(QToolBar* toolbar, const char* property, const QString& name,
               const ImageList& images) {
    QVariantMap map;
    for (auto it = images.cbegin(); it != images.cend(); ++it) map.insert(it.key(), it.value());
    toolbar->setProperty(property, map);
    toolbar->setProperty((QByteArray(property) + "Name").constData(), name);
}

// Separators (3) and placeholders (4) carry no picture. Any other value carries one, including a
// missing style, which reads as 0.
bool CarriesImage(const QVariant& style) {
    const int s = style.toInt();
    return s != kStyleSeparator && s != kStylePlaceholder;
}

// The picture of the button's image key from the toolbar's lists (normal, hot, disabled).
void ResolveImage(const QToolBar* toolbar, QAction* button) {
    const QString key = button->property(kImage).toString();
    QIcon icon;
    // An empty key leaves the icon empty, so the button loses any picture it had. A key found in
    // only some lists gives pixmaps for those modes only; for example, a key only in the normal
    // list gives an icon with just a Normal pixmap.
    if (!key.isEmpty()) {
        const ImageList normal = ListOf(toolbar, kImageList);
        const ImageList hot = ListOf(toolbar, kHotImageList);
        const ImageList disabled = ListOf(toolbar, kDisabledImageList);
        if (normal.contains(key)) icon.addPixmap(normal.value(key), QIcon::Normal);
        // The hot list becomes the QIcon::Active pixmap.
        if (hot.contains(key)) icon.addPixmap(hot.value(key), QIcon::Active);
        if (disabled.contains(key)) icon.addPixmap(disabled.value(key), QIcon::Disabled);
    }
    button->setIcon(icon);
}

// Every button is re-resolved after any list changes, because each icon is built from all three
// lists at once.
void RefreshImages(QToolBar* toolbar) {
    for (QAction* button : toolbar->actions()) {
        if (CarriesImage(button->property(kStyle))) ResolveImage(toolbar, button);
    }
}

}  // namespace

int GetColorDepth(const QWidget* widget) { return ScreenProbe::Current().ColorDepth(widget); }

void SetImageList(QToolBar* toolbar, const QString& name, const ImageList& images) {
    // The list is stored before the refresh because ResolveImage reads the lists back from the
    // toolbar's properties.
    StoreList(toolbar, kImageList, name, images);
    RefreshImages(toolbar);
}

void SetHotImageList(QToolBar* toolbar, const QString& name, const ImageList& images) {
    StoreList(toolbar, kHotImageList, name, images);
    RefreshImages(toolbar);
}

void SetDisabledImageList(QToolBar* toolbar, const QString& name, const ImageList& images) {
    StoreList(toolbar, kDisabledImageList, name, images);
    RefreshImages(toolbar);
}

void SetButtonImage(QToolBar* toolbar, QAction* button, const QString& image) {
    // The key is stored before resolving because ResolveImage reads it from the button's property.
    // The style is not checked here.
    button->setProperty(kImage, image);
    ResolveImage(toolbar, button);
}

// The button is parented to the toolbar, so RestoreToolbarButtons later deletes it rather than
// just removing it. Style 1 makes it checkable.
QAction* AddButton(QToolBar* toolbar, const QString& key, int style) {
    auto* button = new QAction(toolbar);
    button->setObjectName(key);
    button->setProperty(kStyle, style);
    if (style == kStyleSeparator) button->setSeparator(true);
    if (style == kStyleCheck) button->setCheckable(true);
    toolbar->addAction(button);
    return button;
}

void SaveToolbarButtons(QToolBar* toolbar) {
    std::vector<SavedToolbarButton>& store = Store();
    // The store is cleared first, so only the last save before a restore counts. A toolbar with no
    // buttons leaves the store empty.
    store.clear();
    for (QAction* button : toolbar->actions()) {
        SavedToolbarButton saved;
        saved.caption = button->text();
        saved.description = button->statusTip();
        saved.image = button->property(kImage);
        saved.key = button->objectName();
        saved.style = button->property(kStyle);
        saved.tag = button->property(kTag).toString();
        saved.toolTip = button->toolTip();
        saved.enabled = button->isEnabled();
        saved.mixedState = button->property(kMixedState);
        // Kept as 1 or 0. The restore turns any non-zero value back into a checked, checkable
        // button.
        saved.value = button->isChecked() ? 1 : 0;
        saved.visible = button->isVisible();
        saved.checkable = button->isCheckable();
        // The count is set only for a button that has a menu. A button whose menu has no entries
        // saves 0 and gets no menu back.
        if (QMenu* menu = button->menu()) {
            for (QAction* entry : menu->actions()) {
                saved.menuEntries.push_back({entry->objectName(), entry->property(kTag).toString(),
                                             entry->text(), entry->isEnabled(),
                                             entry->isVisible()});
            }
            saved.menuEntryCount = int(saved.menuEntries.size());
        }
        store.push_back(std::move(saved));
    }
}

void RestoreToolbarButtons(QToolBar* toolbar) {
    // actions() gives a copy of the list, so removing buttons inside the loop does not disturb it.
    // Only buttons parented to the toolbar are deleted; others are just taken off.
    for (QAction* button : toolbar->actions()) {
        toolbar->removeAction(button);
        if (button->parent() == toolbar) delete button;
    }
    // With an empty store (no save before, or a second restore in a row) the toolbar ends up with
    // no buttons.
    std::vector<SavedToolbarButton>& store = Store();
    for (const SavedToolbarButton& saved : store) {
        auto* button = new QAction(toolbar);
        button->setText(saved.caption);
        button->setStatusTip(saved.description);
        button->setProperty(kStyle, saved.style);
        if (saved.style.toInt() == kStyleSeparator) button->setSeparator(true);
        // The image key is restored only for styles that carry a picture, so separators and
        // placeholders keep no key.
        if (CarriesImage(saved.style)) {
            button->setProperty(kImage, saved.image);
            ResolveImage(toolbar, button);
        }
        button->setObjectName(saved.key);
        button->setProperty(kTag, saved.tag);
        button->setToolTip(saved.toolTip);
        button->setEnabled(saved.enabled);
        button->setProperty(kMixedState, saved.mixedState);
        // A button that was checked is made checkable too, because a QAction that is not checkable
        // ignores setChecked.
        button->setCheckable(saved.checkable || saved.value.toInt() != 0);
        button->setChecked(saved.value.toInt() != 0);
        button->setVisible(saved.visible);
        if (saved.menuEntryCount > 0) {
            // The rebuilt menu is parented to the toolbar, not to the button.
            auto* menu = new QMenu(toolbar);
            for (const SavedButtonMenu& entry : saved.menuEntries) {
                QAction* item = menu->addAction(QString());
                item->setObjectName(entry.key);
                item->setProperty(kTag, entry.tag);
                item->setText(entry.text);
                item->setEnabled(entry.enabled);
                item->setVisible(entry.visible);
            }
            button->setMenu(menu);
        }
        toolbar->addAction(button);
    }
    store.clear();
}

}  // namespace modDisplaySettings
