// Toolbar pictures by colour depth, the desktop's icon theme and pictures of their own, and the
// copy of a toolbar's buttons around an exchange of its image lists.
#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QSet>
#include <QToolBar>

#include "ShellTestSupport.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "shell/ToolbarImages.h"
#include "shell/ToolbarPictures.h"
#include "shell/modDisplaySettings.h"

namespace mds = modDisplaySettings;

namespace {

int ColourCount(const QIcon& icon) {
    const QImage image = icon.pixmap(16, 16).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) colours.insert(image.pixel(x, y) | 0xFF000000u);
        }
    }
    return int(colours.size());
}

// Every button with a picture shows, in `mode`, the picture of its image key from `set`.
void ExpectShows(QToolBar* toolbar, ToolbarImages::Set set, QIcon::Mode mode) {
    const mds::ImageList images = ToolbarImages::Make(set);
    for (QAction* button : toolbar->actions()) {
        const QString key = button->property(mds::kImage).toString();
        if (key.isEmpty()) continue;
        SCOPED_TRACE((ToolbarImages::Name(set) + u' ' + key).toStdString());
        ASSERT_TRUE(images.contains(key));
        const QPixmap expected = images.value(key);
        EXPECT_EQ(button->icon().pixmap(expected.size(), mode).toImage(), expected.toImage());
    }
}

struct ButtonState {
    QString key, tag, caption, toolTip, image;
    int style;
    bool enabled, visible, checked;
    QVariant mixed;
    QStringList menu;
};

QList<ButtonState> Snapshot(QToolBar* toolbar) {
    QList<ButtonState> out;
    for (QAction* a : toolbar->actions()) {
        ButtonState s{a->objectName(),
                      a->property(mds::kTag).toString(),
                      a->text(),
                      a->toolTip(),
                      a->property(mds::kImage).toString(),
                      a->property(mds::kStyle).toInt(),
                      a->isEnabled(),
                      a->isVisible(),
                      a->isChecked(),
                      a->property(mds::kMixedState),
                      {}};
        if (a->menu()) {
            for (QAction* e : a->menu()->actions()) {
                s.menu << QString("%1|%2|%3|%4|%5")
                              .arg(e->objectName(), e->property(mds::kTag).toString(), e->text())
                              .arg(e->isEnabled())
                              .arg(e->isVisible());
            }
        }
        out << s;
    }
    return out;
}

void ExpectSame(const QList<ButtonState>& a, const QList<ButtonState>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].key.toStdString());
        EXPECT_EQ(a[i].key, b[i].key);
        EXPECT_EQ(a[i].tag, b[i].tag);
        EXPECT_EQ(a[i].caption, b[i].caption);
        EXPECT_EQ(a[i].toolTip, b[i].toolTip);
        EXPECT_EQ(a[i].style, b[i].style);
        EXPECT_EQ(a[i].enabled, b[i].enabled);
        EXPECT_EQ(a[i].visible, b[i].visible);
        EXPECT_EQ(a[i].checked, b[i].checked);
        EXPECT_EQ(a[i].mixed, b[i].mixed);
        EXPECT_EQ(a[i].menu, b[i].menu);
        if (a[i].style != mds::kStyleSeparator && a[i].style != mds::kStylePlaceholder) {
            EXPECT_EQ(a[i].image, b[i].image);
        }
    }
}

}  // namespace

// Every kind of button comes back with its fields; a second restore leaves nothing.
TEST(ToolbarButtons, SaveAndRestoreKeepEveryField) {
    QToolBar toolbar;
    mds::SetImageList(&toolbar, "ImgToolbar256",
                      ToolbarImages::Make(ToolbarImages::Set::Toolbar256));
    QAction* open = mds::AddButton(&toolbar, "Open");
    open->setText("Open");
    open->setToolTip("Open a file");
    open->setStatusTip("Opens");
    open->setProperty(mds::kTag, "7");
    mds::SetButtonImage(&toolbar, open, "Open");
    QAction* sep = mds::AddButton(&toolbar, "Sep1", mds::kStyleSeparator);
    sep->setProperty(mds::kTag, "s");
    sep->setVisible(false);
    QAction* place = mds::AddButton(&toolbar, "Place", mds::kStylePlaceholder);
    place->setProperty(mds::kImage, "New");
    QAction* check = mds::AddButton(&toolbar, "Check", mds::kStyleCheck);
    check->setChecked(true);
    check->setEnabled(false);
    check->setProperty(mds::kMixedState, true);
    mds::SetButtonImage(&toolbar, check, "Save");
    QAction* drop = mds::AddButton(&toolbar, "Drop");
    auto* menu = new QMenu(&toolbar);
    for (int i = 1; i <= 3; ++i) {
        QAction* entry = menu->addAction(QString("Entry %1").arg(i));
        entry->setObjectName(QString("E%1").arg(i));
        entry->setProperty(mds::kTag, QString("t%1").arg(i));
        entry->setEnabled(i != 2);
        entry->setVisible(i != 3);
    }
    drop->setMenu(menu);

    const QList<ButtonState> before = Snapshot(&toolbar);
    mds::SaveToolbarButtons(&toolbar);
    mds::RestoreToolbarButtons(&toolbar);
    EXPECT_EQ(toolbar.actions().size(), 5);
    ExpectSame(before, Snapshot(&toolbar));
    // Separators and placeholders come back without an image.
    EXPECT_TRUE(toolbar.actions()[1]->icon().isNull());
    EXPECT_TRUE(toolbar.actions()[1]->isSeparator());
    EXPECT_TRUE(toolbar.actions()[2]->icon().isNull());
    EXPECT_FALSE(toolbar.actions()[0]->icon().isNull());

    // The restore emptied the store: another one leaves no button.
    mds::RestoreToolbarButtons(&toolbar);
    EXPECT_TRUE(toolbar.actions().isEmpty());
}

class ColourDepth : public ShellTest {
protected:
    void SetUp() override { TestEnv::Settings().SetFolder(TestEnv::NewTempDir()); }
};

TEST_F(ColourDepth, EightBitsGetTheSixteenColourImages) {
    // The toolbar as a deeper display leaves it, for comparison.
    StartSession();
    const QList<ButtonState> deep = Snapshot(W().MainToolbar());
    ExpectShows(W().MainToolbar(), ToolbarImages::Set::Toolbar256, QIcon::Normal);
    ExpectShows(W().MainToolbar(), ToolbarImages::Set::DisabledToolbar256, QIcon::Disabled);

    const ScopedScreen screen(0, 0, 8);
    StartSession();
    QToolBar* toolbar = W().MainToolbar();
    ExpectShows(toolbar, ToolbarImages::Set::Toolbar16, QIcon::Normal);
    ExpectShows(toolbar, ToolbarImages::Set::HotToolbar16, QIcon::Active);
    ExpectSame(deep, Snapshot(toolbar));
    for (QAction* button : toolbar->actions()) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_FALSE(button->icon().isNull());
        EXPECT_LE(ColourCount(button->icon()), 16);
    }
    // The rebuilt buttons still run their commands.
    FileDialogScript dialogs;
    dialogs.ExpectOpen(std::nullopt);
    W().show();
    W().ToolbarButton("Open")->trigger();
    EXPECT_EQ(dialogs.Dialogs().size(), 1u);
}

namespace {

// The icon themes the session's toolbar is made under, for one test: the themes in `folder`
// (none when it holds none), `name` the desktop's theme.
class ThemeScope {
public:
    ThemeScope(const QString& folder, const QString& name)
        : paths_(QIcon::themeSearchPaths()), name_(QIcon::themeName()) {
        QIcon::setThemeSearchPaths({folder});
        QIcon::setThemeName(name);
    }
    ~ThemeScope() {
        QIcon::setThemeSearchPaths(paths_);
        QIcon::setThemeName(name_);
    }
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;

private:
    QStringList paths_;
    QString name_;
};

// A theme "vorn-test" in `folder` whose icons (freedesktop names) are squares of one colour each.
void WriteTheme(const QString& folder, const QMap<QString, QColor>& icons) {
    const QString dir = folder + "/vorn-test/16x16/actions";
    ASSERT_TRUE(QDir().mkpath(dir));
    QFile index(folder + "/vorn-test/index.theme");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=vorn-test\nDirectories=16x16/actions\n\n"
        "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    for (auto it = icons.cbegin(); it != icons.cend(); ++it) {
        QImage square(16, 16, QImage::Format_ARGB32);
        square.fill(it.value());
        ASSERT_TRUE(square.save(dir + "/" + it.key() + ".png"));
    }
}

QImage Picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The pixels two pictures cover differently (drawn in one, empty in the other).
int OutlineDifference(const QImage& a, const QImage& b) {
    int differ = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            differ += (qAlpha(a.pixel(x, y)) >= 128) != (qAlpha(b.pixel(x, y)) >= 128);
        }
    }
    return differ;
}

// Any two pictures differ, and in their outlines too, so that none is told from another only
// by its colour.
void ExpectAllDistinct(const QMap<QString, QImage>& pictures) {
    for (auto a = pictures.cbegin(); a != pictures.cend(); ++a) {
        for (auto b = std::next(a); b != pictures.cend(); ++b) {
            SCOPED_TRACE((a.key() + " and " + b.key()).toStdString());
            EXPECT_NE(a.value(), b.value());
            EXPECT_GE(OutlineDifference(a.value(), b.value()), 8);
        }
    }
}

}  // namespace

// With no icon theme at all every button of the main toolbar has a picture of its own, at
// either colour depth, and so have the Sequence button's two states.
TEST_F(ColourDepth, EveryButtonHasAPictureOfItsOwnWithoutATheme) {
    ThemeScope none(TestEnv::NewTempDir(), "vorn-none");
    for (int depth : {32, 8}) {
        SCOPED_TRACE(depth);
        const ScopedScreen screen(0, 0, depth);
        StartSession();
        QMap<QString, QImage> pictures;
        for (QAction* button : W().MainToolbar()->actions()) {
            if (button->isSeparator()) continue;
            SCOPED_TRACE(button->objectName().toStdString());
            ASSERT_FALSE(button->icon().isNull());
            pictures.insert(button->objectName(), Picture(button->icon()));
        }
        EXPECT_EQ(pictures.size(), 12);
        const mds::ImageList images = ToolbarImages::Make(
            depth > 8 ? ToolbarImages::Set::Toolbar256 : ToolbarImages::Set::Toolbar16);
        pictures.insert("Sequence hidden",
                        images.value("Hide").toImage().convertToFormat(QImage::Format_ARGB32));
        ExpectAllDistinct(pictures);
    }
}

// The standard commands take the desktop theme's icons; the program's own commands keep their
// pictures. A theme that answers edit-cut, edit-copy and edit-paste with its one generic "edit"
// icon does not make the three buttons alike.
TEST_F(ColourDepth, StandardButtonsTakeTheThemesIcons) {
    const QString folder = TestEnv::NewTempDir();
    const QMap<QString, QString> standard = {{"New", "document-new"},
                                             {"Open", "document-open"},
                                             {"Save", "document-save"},
                                             {"Print", "document-print"}};
    QMap<QString, QColor> icons;
    int hue = 0;
    for (const QString& name : standard) icons.insert(name, QColor::fromHsv(hue += 60, 255, 200));
    icons.insert("edit", QColor(10, 200, 10));
    ASSERT_NO_FATAL_FAILURE(WriteTheme(folder, icons));
    ThemeScope theme(folder, "vorn-test");
    StartSession();
    for (auto it = standard.cbegin(); it != standard.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(Picture(W().ToolbarButton(it.key())->icon()).pixel(8, 8),
                  icons.value(it.value()).rgba());
    }
    for (const char* own : {"Cut", "Copy", "Paste", "Wizard", "Labels", "Compile", "Download"}) {
        SCOPED_TRACE(own);
        EXPECT_EQ(Picture(Button(own)->icon()),
                  ToolbarPictures::Draw(QString::fromLatin1(own), 16));
    }
}
