#pragma once

#include <QDialog>

#include "model/TableDescription.h"

class Document;
class QCheckBox;
class QGroupBox;
class QPushButton;

// "Print Reports": the user ticks the tables of the current netlist of the document it is handed
// (the session's open one) to report and the wire summary by wire and by group, then previews
// them one after the other or prints them, always in TableIndex order, then the summary by wire,
// then by group. Boxes of empty tables are disabled at load, the summary boxes on the manual
// netlist.
class frmPrint final : public QDialog {
    Q_OBJECT

public:
    explicit frmPrint(const Document& document, QWidget* parent = nullptr);

    // Shows the dialog over `document` modally over parent.
    static void ShowPrintReports(const Document& document, QWidget* parent);

private:
    void cmdPreview_Click();
    void cmdPrint_Click();
    // The ticked reports through `run` (a table) and `runSummary` (the summary object).
    template <class TableRun, class SummaryRun>
    void RunTicked(TableRun run, SummaryRun runSummary);

    const Document& document_;
    QGroupBox* frmGroup_ = nullptr;
    // By TableIndex - 1.
    QCheckBox* chkTable_[TableDescription::kCount] = {};
    QCheckBox* chkSummary_[2] = {};
    QPushButton* cmdPreview_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
