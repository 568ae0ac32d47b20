#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

#include "PromptScript.h"
#include "TestEnv.h"
#include "app/CProgramSession.h"
#include "model/FormFactories.h"
#include "model/HeadlessTableForm.h"
#include "model/ITableForm.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/MdiHost.h"
#include "shell/frmMDImain.h"

// A table window with a real MDI sub-window and no grid. `refuseClose` makes its close box
// refuse, as a window with an open edit answered Cancel does.
class StubTableForm : public ITableForm {
public:
    bool refuseClose = false;
    int formAdjusts = 0;

    ~StubTableForm() override { delete window_.data(); }
    QString Caption() const override { return HeadlessTableForm::CaptionOf(TableIndex()); }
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
    IGrid* Grid() override { return nullptr; }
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
        MdiHost::SetTableForm(window, this);
        window_ = window;
    }

    QPointer<QMdiSubWindow> window_;
};

// Every table gets a StubTableForm.
inline void UseStubTableForms() {
    FormFactories::SetTableFormFactory([](CTable&) { return std::make_unique<StubTableForm>(); });
}

// A program session in a private settings folder, as main() makes it.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::SetFolder(TestEnv::NewTempDir());
        StartSession();
    }
    void TearDown() override {
        session_.reset();
        SettingsStore::SetFolder(QString());
    }
    void StartSession(const QStringList& arguments = {}) {
        session_.reset();
        session_ = std::make_unique<CProgramSession>(arguments);
    }
    frmMDImain& W() { return session_->MainWindow(); }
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

    std::unique_ptr<CProgramSession> session_;
};
