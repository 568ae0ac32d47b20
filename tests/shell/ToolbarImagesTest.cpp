// Toolbar pictures by colour depth, and the copy of a toolbar's buttons around an exchange of
// its image lists.
#include <QMenu>
#include <QSet>
#include <QToolBar>

#include "ShellTestSupport.h"
#include "shell/ToolbarImages.h"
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
    EXPECT_EQ(mds::SavedToolbarButtonCount(), 5);
    mds::RestoreToolbarButtons(&toolbar);
    EXPECT_EQ(mds::SavedToolbarButtonCount(), 0);
    ExpectSame(before, Snapshot(&toolbar));
    // Separators and placeholders come back without an image.
    EXPECT_TRUE(toolbar.actions()[1]->icon().isNull());
    EXPECT_TRUE(toolbar.actions()[1]->isSeparator());
    EXPECT_TRUE(toolbar.actions()[2]->icon().isNull());
    EXPECT_FALSE(toolbar.actions()[0]->icon().isNull());

    mds::RestoreToolbarButtons(&toolbar);
    EXPECT_TRUE(toolbar.actions().isEmpty());
}

class ColourDepth : public ShellTest {
protected:
    void SetUp() override { SettingsStore::SetFolder(TestEnv::NewTempDir()); }
    void TearDown() override {
        ShellTest::TearDown();
        mds::SetColorDepthProbe(nullptr);
    }
};

TEST_F(ColourDepth, EightBitsGetTheSixteenColourImages) {
    // The toolbar as a deeper display leaves it, for comparison.
    StartSession();
    const QList<ButtonState> deep = Snapshot(W().MainToolbar());
    EXPECT_EQ(mds::ImageListName(W().MainToolbar()), "ImgToolbar256");
    EXPECT_EQ(mds::DisabledImageListName(W().MainToolbar()), "ImgDisabledToolbar256");

    mds::SetColorDepthProbe([](const QWidget*) { return 8; });
    StartSession();
    QToolBar* toolbar = W().MainToolbar();
    EXPECT_EQ(mds::ImageListName(toolbar), "ImgToolbar16");
    EXPECT_EQ(mds::HotImageListName(toolbar), "ImgHotToolbar16");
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
