#pragma once

// What the File Settings and privilege login tests share: the document parameters and the
// login as a user answers it.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <optional>

#include "DialogScript.h"
#include "ScopedFixedClock.h"
#include "ShellTestSupport.h"
#include "StandInRoot.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CCodeTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSwitchesTable.h"
#include "model/Document.h"
#include "model/SessionSettings.h"
#include "model/modNetlists.h"
#include "platform/Clock.h"
#include "platform/PasswordHash.h"
#include "shell/LoginThrottle.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmPrivilege.h"
#include "shell/frmSettings.h"

// The default password, kept out of the sources in the clear (ROT13).
inline QString DefaultPassword() {
    QString text = QStringLiteral("TYBJZVAG");
    for (QChar& c : text) c = QChar(u'A' + (c.unicode() - u'A' + 13) % 26);
    return text;
}

inline CParamList& Params() { return State().ParamList(); }
inline void Set(const char* name, const Variant& value) { Params().SetVal(name, value); }
inline Variant Val(const char* name) { return Params().Val(name); }

// Answers the login that Alt+H opens.
inline void LogIn(const QString& user, const QString& password) {
    OnDialog<frmPrivilege>([user, password](frmPrivilege& d) {
        QTest::keyClicks(Child<QLineEdit>(&d, "txtUsername"), user);
        QTest::keyClicks(Child<QLineEdit>(&d, "txtPassword"), password);
        QTest::keyClick(Child<QLineEdit>(&d, "txtPassword"), Qt::Key_Return);
    });
}
