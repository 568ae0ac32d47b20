#include <gtest/gtest.h>

#include <memory>

#include "DocumentTestAccess.h"
#include "HeadlessWindows.h"
#include "ReportTestSupport.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "app/CProgramSession.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/SettingsStore.h"
#include "reports/TableLayout.h"
#include "reports/modReportFrame.h"

namespace {

// The header title a previewed report prints.
QString PrintedTitle(const ReportDocument& document) {
    if (document.pages.empty()) return QStringLiteral("<no page>");
    for (const ReportText& text : document.pages.front().texts)
        if (text.name == QLatin1String("lblHeader3")) return text.text;
    return QStringLiteral("<none>");
}

// The program's session registers the report layouts: each table previews as its own layout.
TEST(SessionReports, SessionGivesEveryTableItsLayout) {
    TestEnv::Settings().SetFolder(TestEnv::NewTempDir());
    {
        CProgramSession session{QStringList()};
        RecordingReportOutput output;
        DocumentTestAccess::OpenEmpty();
        std::shared_ptr<CNetList> main = EnsureMainNetlist();
        for (int index = 1; index <= 15; ++index) {
            SCOPED_TRACE(index);
            const TableLayout* layout = TableLayout::ForTable(TableKind(index));
            ASSERT_NE(layout, nullptr);
            const std::size_t before = output.outputs.size();
            PreviewTableReport(main->GetTable(int16_t(index)), 1);
            ASSERT_EQ(output.outputs.size(), before + 1);
            const ReportDocument& document = output.outputs.back().document;
            EXPECT_EQ(document.caption, layout->caption);
            EXPECT_EQ(PrintedTitle(document), layout->Title());
        }
        PreviewTableReport(main->PinTable.get(), 1);
        EXPECT_EQ(output.Runs().back(), "Preview PinTable Report");
        EXPECT_EQ(PrintedTitle(output.outputs.back().document), "Pins");
    }
    TestEnv::Settings().SetFolder(QString());
}

}  // namespace
