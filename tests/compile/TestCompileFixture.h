#pragma once

#include <QStringList>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "SessionDocument.h"
#include "StageRecorder.h"
#include "compile/CompileSource.h"
#include "document/modSupportLoaders.h"
#include "model/CMessageTable.h"
#include "model/CNetlistInfoList.h"
#include "model/CSequenceTable.h"

// A document of MAIN (with the program's instruction list) and the netlists a test names; the
// stage texts recorded in place of the processing window.
class TestCompileTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        recorder.emplace(stages);
    }
    void TearDown() override {
        recorder.reset();
        ModelTest::TearDown();
    }

    std::shared_ptr<CNetList> Document(const QStringList& netlists = {}) {
        std::shared_ptr<CNetList> main = NewDocument(netlists);
        EXPECT_TRUE(LoadSystemSequenceList());
        return main;
    }

    static void Row(CTable& table, std::initializer_list<const char*> cells) {
        const int row = table.gridarray.AppendRow();
        int column = 0;
        for (const char* cell : cells) {
            table.gridarray.Set(row, column++, Variant(QString::fromUtf8(cell)));
        }
    }
    // MAIN's sequence: (command, parameter) rows, numbered from 1.
    static void Sequence(const std::vector<std::pair<QString, QString>>& rows) {
        CSequenceTable& table = *State().MainNetlist()->SequenceTable;
        for (const auto& [command, parameter] : rows) {
            const int row = table.gridarray.AppendRow();
            table.gridarray.Set(row, CSequenceTable::colStep, Variant(int16_t(row)));
            table.gridarray.Set(row, CSequenceTable::colCommand, Variant(command));
            table.gridarray.Set(row, CSequenceTable::colParameter, Variant(parameter));
        }
    }
    // MAIN's sequence as "COMMAND parameter" lines, as the source reads it (the document's own
    // by default).
    static QStringList SequenceLines(
        const CompileSource& source = CompileSource::Program(State())) {
        QStringList lines;
        const RecordArray& rows = source.MainTable<CSequenceTable>()->gridarray;
        for (int r = 1; r <= rows.RowCount(); ++r) {
            lines << (rows.At(r, CSequenceTable::colCommand).ToString() + u' ' +
                      rows.At(r, CSequenceTable::colParameter).ToString())
                         .trimmed();
        }
        return lines;
    }
    static void Message(int number, const char* text) {
        CMessageTable& table = *State().MainNetlist()->MessageTable;
        const int row = table.gridarray.AppendRow();
        table.gridarray.Set(row, CMessageTable::colNumber, Variant(int16_t(number)));
        table.gridarray.Set(row, CMessageTable::colMessage, Variant(QString::fromUtf8(text)));
    }
    // "number text" lines of MAIN's Message table as the source reads it.
    static QStringList MessageLines(const CompileSource& source = CompileSource::Program(State())) {
        QStringList lines;
        const RecordArray& rows = source.MainTable<CMessageTable>()->gridarray;
        for (int r = 1; r <= rows.RowCount(); ++r) {
            lines << rows.At(r, CMessageTable::colNumber).ToString() + u' ' +
                         rows.At(r, CMessageTable::colMessage).ToString();
        }
        return lines;
    }
    // A selected netlist of the test compile that Source() makes.
    void Selected(const char* name, int macro, const char* station = "", const char* part = "") {
        selected.Add(QString::fromUtf8(name), QString::fromUtf8(part), QString::fromUtf8(station),
                     int16_t(macro), true);
    }
    // A test compile of the open document, its stages recorded.
    CompileSource TestSource(Collection<QString> netlistNames = {}) {
        CompileSource source = CompileSource::Test(State(), std::move(netlistNames));
        source.ReportStagesTo(*recorder);
        return source;
    }
    // A test compile of the open document whose preparation chose the Selected netlists.
    CompileSource Source() {
        CompileSource source = TestSource();
        for (const CNetlistInfoList::Entry& info : selected) {
            source.OrderedNetlistInfos().Add(info->m_sNetlistName, info->m_sPartID,
                                             info->m_sStationID, info->m_nMacroID, true);
        }
        return source;
    }

    CNetlistInfoList selected;
    QStringList stages;
    std::optional<StageRecorder> recorder;
};
