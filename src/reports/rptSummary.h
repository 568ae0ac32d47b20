#pragma once

#include <memory>

#include "platform/RecordArray.h"
#include "reports/ReportEngine.h"

class CNetList;
class Document;

// The wire summary: every wire of the current netlist of a document on one landscape line with
// its colour, its first two ends (pins, then component sides, then splices) and a group number
// shared by wires that meet at an end. One object serves the whole run of the program
// (Instance); each run rebuilds its work array from the current tables.
class rptSummary final : public ReportEngine {
public:
    static constexpr int kWorkColumns = 12;
    static constexpr int kHeaderHeight = 1800;
    static constexpr int kPageWidth = 14220;
    // Work array columns.
    enum Column {
        kWire = 0,
        kColor = 1,
        kEnd1Kind = 2,  // end 1: kind, place, number, detail (2..5)
        kEnd2Kind = 6,  // end 2: the same (6..9)
        kGroup = 10,
    };
    // End kinds.
    enum EndKind { kPin = 1, kComponent = 2, kSplice = 3 };

    rptSummary();

    // False: wire order; True: sorted by group number (wires of one group keep wire order).
    bool Sort = false;

    // The document whose current netlist a run reports, set by the Print Reports dialog for its
    // runs; with none, a run reports no wire under an empty header.
    void SetSource(const ::Document* document) { source_ = document; }

    // The program's summary object, made on first use.
    static rptSummary& Instance();
    // Drops it (the program's teardown and tests).
    static void ReleaseInstance();

protected:
    void ReportStart() override;
    bool FormatDetail() override;

private:
    // Fills the work array (rows 1..W, the netlist's wires; columns 0..11) from the netlist's
    // Wires, Pins, Components and Splices, numbers the groups and sorts by group when Sort is
    // set. No netlist gives an empty array.
    void BuildWorkArray(const CNetList* netlist);
    void FindEnds(const CNetList& netlist);
    void NumberGroups();
    void SortByGroup();

    const ::Document* source_ = nullptr;
    RecordArray work_;
    int row_ = 0;
};
