#include <gtest/gtest.h>

#include <memory>

#include "DocumentTestAccess.h"
#include "HeadlessWindows.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "app/CProgramSession.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/SettingsStore.h"
#include "reports/modReportFrame.h"
#include "reports/rptTableReport.h"

namespace {

// The program's session registers the report layouts: a table's ReportForm is its layout.
TEST(SessionReports, SessionGivesEveryTableItsLayout) {
    TestEnv::Settings().SetFolder(TestEnv::NewTempDir());
    {
        CProgramSession session{QStringList()};
        DocumentTestAccess::OpenEmpty();
        std::shared_ptr<CNetList> main = EnsureMainNetlist();
        for (int index = 1; index <= 15; ++index) {
            std::shared_ptr<IReportForm> form = CreateReportForm(*main->GetTable(int16_t(index)));
            auto* report = dynamic_cast<rptTableReport*>(form.get());
            ASSERT_NE(report, nullptr) << index;
            EXPECT_EQ(int(report->Layout().kind), index);
        }
        EXPECT_EQ(
            dynamic_cast<rptTableReport*>(CreateReportForm(*main->PinTable).get())->Layout().kind,
            TableKind::Pins);
    }
    TestEnv::Settings().SetFolder(QString());
}

}  // namespace
