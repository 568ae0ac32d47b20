#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "model/ColumnHeadings.h"
#include "model/FieldDefList.h"
#include "model/RowCells.h"
#include "model/RowLimitRefusals.h"
#include "model/TableChangeReport.h"
#include "model/TableDescription.h"
#include "platform/MessageReport.h"
#include "platform/RecordArray.h"
#include "platform/Variant.h"

class CellMatchIndex;
class CNetList;
class Document;

// The protocol every one of the fifteen table classes shares. Generic callers (readers,
// writers, PID, import, editors, reports, compile driver) use it directly; each class adds its
// own columns, field definitions, rules and members. A table's typed AddRecord_v1 stays on the
// concrete class.
//
// A concrete table:
//   - passes its kind (kKind; TableDescription says what else makes it) and its column count to
//   this constructor, then shares its kind's field definitions, one per editable column
//   (FieldDefs.Share of a function-static);
//   - puts its cell rules into FieldRules and its row rules into RecordRules;
//   - overrides HasChecks() to answer false when it has no CheckField/CheckRecord.
class CTable {
public:
    virtual ~CTable();
    CTable(const CTable&) = delete;
    CTable& operator=(const CTable&) = delete;

    // --- public data of the protocol ---
    int16_t TableIndex = 0;   // 1..15
    int16_t RecordIndex = 0;  // document record type; 0 where the table has none
    int16_t gridColumns = 0;

private:
    // Beside the 16-bit fields above, in the room their alignment leaves: a document holds a
    // table object for each kind in use in each of its netlists.
    bool destroyed_ = false;
    bool inRecordCheck_ = false;  // CheckField keeps the boxes the columns of a row told

public:
    RecordArray gridarray;   // rows 1..N, columns 0..gridColumns-1
    FieldDefList FieldDefs;  // item k defines column k-1; shared by the kind
    // What has the document follow gridarray (a TableChangeReport::Trial holds it back).
    TableChangeReport& ChangeReport() { return changeReport_; }

    // The owning netlist; null for a MAIN-only table of a variant netlist, and after Destroy.
    CNetList* netlist() const { return netlist_; }
    virtual void setNetlist(CNetList* owner) { netlist_ = owner; }
    // The netlist that holds and shows it: its owner, or the variant that holds a MAIN-only
    // table without owning it; null for a table of none, and after Destroy. What happens to
    // the table is told to this netlist's document.
    CNetList* HoldingNetlist() const { return netlist_ ? netlist_ : holder_; }
    void SetHoldingNetlist(CNetList* holder) { holder_ = holder; }
    // The document of its netlist; none without a netlist or when that belongs to none.
    Document* OwningDocument() const;
    // The document of the netlist that holds and shows it (HoldingNetlist): what its window and
    // its report work on.
    Document* HoldingDocument() const;

    // What makes the table's kind.
    const TableDescription& Description() const { return *description_; }
    // The name the user knows a table by ("Splices", "Fixture Connections", ...): its window's
    // caption, and how messages point at its rows. Empty for an unknown index.
    static QString CaptionOf(int tableIndex);
    const QString& Caption() const { return description_->caption; }

    // False for the tables without CheckField and CheckRecord (Sequence, instruction list):
    // callers ask first.
    virtual bool HasChecks() const { return true; }

    // Cell check: the column's definition, then the table's rules for the column (consulting
    // the own netlist's tables). Unless the options hold WindowShowsRefusal, a refusal's box is
    // told into Refusals(), for the window that asked to show; the check shows none. A column
    // without a definition answers 0 without a box. optData1 is the edited row (Empty or 0 for
    // a new row); optData2.. are what the table's rules need of the edited row. The rules' table
    // look-ups answer from `index` when one is given (a paste checking row after row).
    virtual int32_t CheckField(int32_t fld, const Variant& fldData, int16_t options = 0,
                               const Variant& optData1 = Variant(),
                               const Variant& optData2 = Variant(),
                               const Variant& optData3 = Variant(),
                               const Variant& optData4 = Variant(),
                               CellMatchIndex* index = nullptr);
    // Row check of `row`, the texts of the row's grid columns as edited: each column through
    // CheckField (skipped with options bit 1), the first failing column into errCol, then the
    // table's row rules. optData1 is the row's number in gridarray (Empty or 0 for a new row);
    // `index` as for CheckField.
    virtual int32_t CheckRecord(const QStringList& row, int32_t& errCol, int16_t options = 0,
                                const Variant& optData1 = Variant(),
                                const Variant& optData2 = Variant(),
                                CellMatchIndex* index = nullptr);

    // Writes row `row` (which must exist: ReDimGrid first) from a row's cells by column, as an
    // import or a compile step builds or copies a row: each cell taken as its column's kind and
    // stored by the table's own rules, as AddRecord_v1 stores it (names trimmed, colours as
    // stored, the cells the table derives derived again, its row limit). False when the row was
    // not written; a limit's refusal counted in `refusals` (a read), else told into Refusals().
    bool AddRow(int16_t row, const RowCells& cells,
                RowLimitRefusals::Gathering* refusals = nullptr) {
        return StoreRow(row, cells, refusals);
    }

    // Rows 1..rows, columns 0..columns-1, keeping the cells of the overlap. False (nothing
    // changed) for negative sizes.
    virtual bool ReDimGrid(int16_t rows, int16_t columns);

    // Breaks the table's references: announces that it goes (what the layers above keep for it
    // goes with it), drops netlist, the grid, the field definitions and gridarray. Safe to call
    // again.
    virtual void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // The Sequence and Netlist columns (the last two in most tables); -1 where the table has
    // none (the sequence instruction list).
    virtual int32_t SequenceColumn() const { return gridColumns - 2; }
    virtual int32_t NetlistColumn() const { return gridColumns - 1; }

    // What the windows show over the columns, by array column; shared by the kind.
    const ColumnHeadings& Headings() const { return description_->headings; }

    // FieldDefs(col + 1), or nullptr.
    const CFieldDef* FieldDef(int32_t col) const { return FieldDefs.Item(col + 1); }

    // A netlist's table by TableIndex; nullptr when there is no netlist or no such table, or
    // the table is destroyed.
    static CTable* LiveTable(const CNetList* netlist, int16_t tableIndex);
    template <class T>
    static T* LiveTable(const CNetList* netlist) {
        return static_cast<T*>(LiveTable(netlist, T::kTableIndex));
    }

    // Whether CheckField tells a nonzero code's box (some codes a table leaves to its window).
    bool ShowsCodeInBox(int32_t code) const { return ShowsInBox(code); }
    // The cause line of the last CheckField's refusal, for a box its caller shows (empty when
    // the code's text says it all).
    const QString& CheckCause() const;
    // The boxes the last CheckField or CheckRecord told, in order (none with WindowShowsRefusal),
    // or a row add refused at the table's limit outside a read; the caller shows them (Show).
    MessageReport& Refusals();

    // What a table does after a row typed into its add-new dialog (one text per box, in
    // column order) was appended. By default nothing.
    virtual void DetailSaved(const QStringList& texts) { (void)texts; }

protected:
    CTable(TableKind kind, int16_t columns);

    // AddRow of the table: its AddRecord_v1, handed each of the row's cells by its column.
    virtual bool StoreRow(int16_t row, const RowCells& cells,
                          RowLimitRefusals::Gathering* refusals) = 0;

    // One cell check in progress. Rules read the arguments and set `code`; they may change
    // `options` (their own copy).
    struct FieldCheck {
        int32_t fld;
        const Variant& fldData;
        int16_t options;
        const Variant& optData1;
        const Variant& optData2;
        const Variant& optData3;
        const Variant& optData4;
        const CFieldDef* def;
        int32_t code;  // the definition's code on entry
        // Where the code's text does not say the cause: a line that does, for the box.
        QString cause = QString();
        CellMatchIndex* index = nullptr;  // what the look-ups answer from; none: they walk
    };
    // The table's rules for column check.fld, in the order of its rules. By default none.
    virtual void FieldRules(FieldCheck& check) { (void)check; }
    // Whether a nonzero code of CheckField goes into the box (the pin table keeps some out).
    virtual bool ShowsInBox(int32_t code) const {
        (void)code;
        return true;
    }

    // One row check in progress, after the column checks passed.
    struct RecordCheck {
        const QStringList& row;  // the row as edited
        int32_t& errCol;
        int16_t options;
        const Variant& optData1;
        const Variant& optData2;
        int32_t code;
        CellMatchIndex* index = nullptr;  // handed on to each column's check
        // The text of a column of the row ("" past its columns).
        QString Text(int32_t column) const { return row.value(column); }
    };
    // The check of one grid column inside CheckRecord. By default CheckField with the row
    // check's own options, optData1 and optData2; a table that hands other values on (e.g.
    // texts of other columns of the edited row, RecordCheck::Text) overrides it.
    virtual int32_t CheckRecordColumn(int32_t column, const QString& text, RecordCheck& check) {
        return CheckField(column, Variant(text), check.options, check.optData1, check.optData2,
                          Variant(), Variant(), check.index);
    }
    // Whether a column's code ends the row check's column loop. By default any nonzero code;
    // a table whose warnings do not stop the row (pins: 112, 113) overrides it.
    virtual bool EndsRowCheck(int32_t code) const { return code != 0; }
    // The table's rules across the row, after the column loop (also when bit 1 skipped it).
    virtual void RecordRules(RecordCheck& check) { (void)check; }

    // Drops the references to other tables that the rules keep (called by Destroy).
    virtual void DropTableReferences() {}

    // --- helpers for the rules ---
    // A table of the table's own netlist (whichever netlist is current) by TableIndex; nullptr
    // when the table has no netlist, or the table is missing or destroyed. A rule that cannot
    // consult its table counts as broken.
    CTable* RuleTable(int16_t tableIndex) const;
    template <class T>
    T* RuleTable() const {
        return static_cast<T*>(RuleTable(T::kTableIndex));
    }
    // The edited row given as optData1: its number, or -1 (no row left out) when it is Empty,
    // Null, 0 or not a number.
    static int32_t EditedRow(const Variant& optData1);
    // The uniqueness rule of a column: when the code is still 0 and a row other than the edited
    // one (optData1) holds the checked value in `column`, the code becomes NotUnique.
    void UniqueRule(FieldCheck& check, int32_t column) const;
    // True when the own netlist's connector table has no row named `name` (compared trimmed,
    // exactly), or cannot be consulted: a broken rule either way.
    bool NoConnectorNamed(const QString& name, CellMatchIndex* index) const;
    // The same for the own netlist's wire table.
    bool NoWireNamed(const QString& name, CellMatchIndex* index) const;
    // The pin count of a connector of the own netlist (CConnectorTable::GetMaxPins); none when
    // the table cannot be consulted or the count is no number.
    std::optional<int32_t> RuleMaxPins(const QString& connector, CellMatchIndex* index) const;

private:
    // What the last checks told: their boxes, and the cause line of the last refusal.
    struct Told {
        MessageReport refusals;
        QString cause;
    };
    // What the checks told, made at the first refusal: a document holds many tables that never
    // refuse anything.
    Told& MadeTold();

    CNetList* netlist_ = nullptr;
    CNetList* holder_ = nullptr;  // the netlist holding it when it has no owner
    const TableDescription* description_;
    std::unique_ptr<Told> told_;
    // Follows gridarray for the document, without a heap object per table.
    TableChangeReport changeReport_{*this};
};
