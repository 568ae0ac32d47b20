#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QTest>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "editors/customer/CCustomerWindow.h"
#include "editors/customer/modCustomerForms.h"
#include "model/CCodeTable.h"
#include "model/DocumentAnnouncer.h"

// Base of the customer window tests: a document of MAIN and the netlists a test names, not
// modified; the windows shown as the data check shows them, and closed after each test.
class CustomerFormTest : public ModelTest {
protected:
    void TearDown() override {
        CloseCustomerWindows();
        Flush();
        ModelTest::TearDown();
    }

    void Document(const QStringList& netlists) {
        NewDocument(netlists);
        SetModified(false);
    }

    // Gives the manual netlist (which must be among the document's) these code-block rows.
    static void CodeBlocks(const QStringList& names) {
        std::shared_ptr<CNetList> manual = GetNetlist(kManualNetlistName);
        ASSERT_NE(manual, nullptr);
        CCodeTable& code = *manual->CodeTable;
        code.ReDimGrid(int16_t(names.size()), code.gridColumns);
        for (int r = 1; r <= names.size(); ++r) code.gridarray.Set(r, 0, Variant(names[r - 1]));
    }

    // Shows the window without waiting, active, as the data check leaves it for the user.
    template <class W>
    static W* Open() {
        W* window = CCustomerWindow::ShowModeless<W>(State());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    template <class T>
    static T* Child(QWidget* window, const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // The caption, no title-bar buttons, a fixed size, and Escape leaves the window open.
    static void ExpectFixedWindow(QWidget* window, const char* caption) {
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible());
    }

    static void Click(QWidget* window, const char* button) {
        QTest::mouseClick(Child<QWidget>(window, button), Qt::LeftButton);
    }

    static QStringList Items(const QListWidget* list) {
        QStringList items;
        for (int r = 0; r < list->count(); ++r) items << list->item(r)->text();
        return items;
    }
    static QStringList Items(const QComboBox* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        return items;
    }

    // Lets windows closed by the test go away.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}
