#pragma once

// The PID import tests' fixture: a document to import into, the import of a few lines, and the
// failure message of a read that stopped.

#include <gtest/gtest.h>

#include <QDateTime>

#include "BusyPointerLog.h"
#include "PidTestSupport.h"
#include "PromptScript.h"
#include "ScopedFixedClock.h"
#include "document/modPidImport.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponent.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/modNetlists.h"
#include "platform/Clock.h"

inline const QString kAbort = QStringLiteral("Abort Operation");

class PidImportTest : public ModelTest {
protected:
    BusyPointerLog pointer;

    bool Import(const QStringList& lines) {
        return pidtest::ReadPidFileUnasked(pidtest::WriteFile("in.pid", pidtest::CrLf(lines)));
    }
    // Scripts the failure message of a read stopped at `step`.
    static void ExpectFailure(PromptScript& prompts, const QString& step) {
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Failure reading PID file at ") + step,
                              MsgIcon::Critical, kAbort);
    }
    CNetList& Main() { return *State().MainNetlist(); }
    QString Param(const char* name) {
        return State().ParamList().Val(QString::fromLatin1(name)).ToString();
    }
};
