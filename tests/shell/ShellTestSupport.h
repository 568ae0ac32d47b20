#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "HeadlessWindows.h"
#include "MainWindowProbe.h"
#include "ProgramMainWindow.h"
#include "PromptScript.h"
#include "ScopedScreen.h"
#include "SessionDocument.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "app/CProgramSession.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/Twips.h"
#include "shell/MainCommandEnabling.h"
#include "shell/MainDocumentCommands.h"
#include "shell/MainEditCommands.h"
#include "shell/MainToolCommands.h"
#include "shell/MainWindowCommands.h"
#include "shell/NetlistTabs.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmMDImain.h"

// A table window with a real MDI sub-window and no grid. `refuseClose` makes its close box
// refuse, as a window with an open edit answered Cancel does.
class StubTableForm : public ITableForm {
public:
    bool refuseClose = false;
    int formAdjusts = 0;

    ~StubTableForm() override { delete window_.data(); }
    QString Caption() const override { return CTable::CaptionOf(TableIndex()); }
    bool IsLoaded() const override { return !window_.isNull(); }
    bool IsVisible() const override { return window_ && window_->isVisible(); }
    void Show() override {
        if (!window_) Load();
        window_->show();
    }
    void Hide() override {
        if (window_) window_->hide();
    }
    void SetFocus() override {
        if (window_) MdiHost::Area()->setActiveSubWindow(window_);
    }
    void Unload() override { delete window_.data(); }
    IGrid* Grid() const override { return nullptr; }
    void FormAdjust() override { ++formAdjusts; }

private:
    class Window : public QMdiSubWindow {
    public:
        explicit Window(StubTableForm* form) : form_(form) { setAttribute(Qt::WA_DeleteOnClose); }

    protected:
        void closeEvent(QCloseEvent* event) override {
            if (form_->refuseClose) return event->ignore();
            QMdiSubWindow::closeEvent(event);
        }

    private:
        StubTableForm* form_;
    };

    void Load() {
        auto* window = new Window(this);
        window->setWidget(new QWidget);
        window->setWindowTitle(Caption());
        MdiHost::Area()->addSubWindow(window);
        SetTableFormOfChild(window, this);
        window_ = window;
    }

    QPointer<QMdiSubWindow> window_;
};

// Every shown table window of `main` keeps each of its buttons at least as wide and as high as
// its size hint (so every caption shows whole), none over another, and its grid below them
// with room for rows.
inline void ExpectButtonsWhole(frmMDImain& main) {
    for (QMdiSubWindow* sub : main.MdiArea()->subWindowList()) {
        if (!sub->isVisible() || !sub->widget()) continue;
        SCOPED_TRACE(sub->windowTitle().toStdString());
        const QWidget* grid = sub->widget()->findChild<QTableView*>("TDBGrid1");
        ASSERT_NE(grid, nullptr);
        const QList<QPushButton*> buttons = sub->widget()->findChildren<QPushButton*>();
        QList<QRect> taken;
        for (const QPushButton* button : buttons) {
            if (!button->isVisibleTo(sub)) continue;
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_GE(button->width(), button->sizeHint().width());
            EXPECT_GE(button->height(), button->sizeHint().height());
            const QRect place(button->mapTo(sub, QPoint(0, 0)), button->size());
            for (const QRect& other : taken) EXPECT_FALSE(place.intersects(other));
            taken << place;
            EXPECT_LE(place.bottom(), grid->mapTo(sub, QPoint(0, 0)).y());
            EXPECT_LE(place.right(), sub->contentsRect().right());
        }
        EXPECT_GT(grid->height(), 2 * QFontMetrics(grid->font()).height());
    }
}

// Every table gets a StubTableForm.
inline void UseStubTableForms() {
    HeadlessWindows::RegisterForEveryTable(
        [](int16_t) { return std::make_unique<StubTableForm>(); });
}

// A program session in a private settings folder, as main() makes it.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestEnv::Settings().SetFolder(TestEnv::NewTempDir());
        StartSession();
    }
    void TearDown() override {
        window_ = nullptr;
        session_.reset();
        TestEnv::Settings().SetFolder(QString());
    }
    void StartSession(const QStringList& arguments = {}) {
        window_ = nullptr;
        session_.reset();
        session_ = std::make_unique<CProgramSession>(arguments);
    }
    // The session's main window, found once.
    frmMDImain& W() {
        if (!window_) window_ = &ProgramMainWindow();
        return *window_;
    }
    QAction* Item(const char* name) { return W().MenuItem(QString::fromLatin1(name)); }
    QAction* Button(const char* key) { return W().ToolbarButton(QString::fromLatin1(key)); }

    // A copy of a document fixture in a fresh folder.
    static QString CopyFixture(const QString& name, const QString& as = QString()) {
        const QString folder = TestEnv::NewTempDir();
        const QString path = folder + "/" + (as.isEmpty() ? name : as);
        QFile::copy(QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/" + name, path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // A new file `name` holding `bytes`, in a fresh folder; its path.
    static QString WriteNewFile(const QString& name, const QByteArray& bytes) {
        const QString path = TestEnv::NewTempDir() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            << path.toStdString();
        return path;
    }
    // Shows the main window, active, as the user has it.
    void ShowMainWindowActive() {
        W().show();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }
    // The program started on a copy of the document fixture `name` (as `as`), as from the
    // command line, its main window shown and active.
    void StartShown(const QString& name, const QString& as) {
        StartSession({CopyFixture(name, as)});
        ASSERT_TRUE(QTest::qWaitFor([] { return OpenState() != nullptr; }, 3000));
        ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    }
    // Opens the menu `menu` with a click on the menu bar and presses `key` in it. A greyed item
    // does not take its key: the menu stays open and is closed here.
    void ChooseFrom(const char* menu, Qt::Key key) {
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        QMenuBar* bar = W().menuBar();
        QMenu* items = Item(menu)->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Item(menu)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return items->isVisible(); }, 2000));
        QTest::keyClick(items, key);
        if (items->isVisible()) QTest::keyClick(items, Qt::Key_Escape);
    }
    // Opens a copy of the document fixture `name` (as `as`) and shows the main window, active,
    // as a user has it after File > Open.
    void OpenShown(const QString& name, const QString& as = QString()) {
        QString path = CopyFixture(name, as);
        SessionDocumentKeeper::Open(SystemPath(path), false);
        ASSERT_TRUE(OpenState());
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        QApplication::setActiveWindow(&W());
    }

    std::unique_ptr<CProgramSession> session_;
    frmMDImain* window_ = nullptr;
};

// A session whose main window is 10000 x 8000 twips outside (ten twips a pixel, so every
// figure is exact), with its own program folder holding a VORN.DEF of our making: line n is
// "0.0n,0.02n,0.7,0.5" (line 7: 0.07, 0.14, 0.7, 0.5), beside the shipped support files.
class LayoutShellTest : public ShellTest {
protected:
    void SetUp() override {
        programDir_ = TestEnv::NewTempDir();
        previousProgramDir_ = qgetenv("VORN_PROGRAM_DIR");
        qputenv("VORN_PROGRAM_DIR", programDir_.toLocal8Bit());
        // The other support files as shipped: a missing one would be told at the first open.
        for (const char* name : {"VORN.SQI", "VORN.DEV", "VORN.MAC"}) {
            QFile::copy(TestEnv::ProgramDir() + u'/' + QLatin1String(name),
                        programDir_ + u'/' + QLatin1String(name));
        }
        WriteDefaults(15);
        ShellTest::SetUp();
        W().setWindowState(Qt::WindowNoState);
        W().setGeometry(0, 0, 1000, 800);
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        const QSize frame = W().frameGeometry().size() - W().size();
        W().resize(1000 - frame.width(), 800 - frame.height());
        ASSERT_EQ(W().frameGeometry().size(), QSize(1000, 800));
    }
    void TearDown() override {
        ShellTest::TearDown();
        qputenv("VORN_PROGRAM_DIR", previousProgramDir_);
    }

    void WriteDefaults(int lines) {
        QFile file(programDir_ + "/VORN.DEF");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int n = 1; n <= lines; ++n) {
            file.write(QStringLiteral("%1,%2,0.7,0.5\r\n").arg(n / 100.0).arg(n / 50.0).toLatin1());
        }
    }
    QByteArray Defaults() const {
        QFile file(programDir_ + "/VORN.DEF");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void Store(const QString& section, const QString& key, const QString& value) {
        SettingsStore::SaveSetting(QStringLiteral("VORN-QEX"), section, key, value);
    }
    static QString Stored(const QString& section, const QString& key) {
        return SettingsStore::GetSetting(QStringLiteral("VORN-QEX"), section, key,
                                         QStringLiteral("<none>"));
    }
    // A normal window at (1000, 2000), 5000 x 3000.
    static void StoreRect(const QString& section, const QString& state = "0") {
        Store(section, "Window State", state);
        Store(section, "Form Left", "1000");
        Store(section, "Form Top", "2000");
        Store(section, "Form Width", "5000");
        Store(section, "Form Height", "3000");
    }

    ScopedScreen screen_{144, 144};  // ten twips a pixel
    QString programDir_;
    QByteArray previousProgramDir_;
};
