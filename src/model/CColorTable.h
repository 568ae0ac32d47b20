#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "model/CTable.h"
#include "model/RowLimitRefusals.h"
#include "platform/KeyDecision.h"

// The wire colours of the document (MAIN's is the one in use): number and name. Besides its
// rows it serves the colour columns of the wire and group windows: their value lists, the
// type-ahead completion of a colour name, look-up by number and adding a new colour.
class CColorTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Colors;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 5;
    // A document holds at most this many colours, whatever path adds them.
    static constexpr int kMaxColors = 128;
    enum Column : int32_t {
        colNumber = 0,
        colColor = 1,
        colSequence = 2,
        colNetlist = 3,
        colUnused = 4
    };

    // One entry of a colour column's value list: the stored value and the text shown.
    struct ValueItem {
        Variant Value;
        QString DisplayValue;
    };

    // The cell being edited in a colour column, as the grid hands it to ProcessKeyPress and
    // takes it back.
    struct CellEdit {
        bool EditActive = false;
        QString Text;
        int SelStart = 0;
        int SelLength = 0;
        // Back: a Backspace with nothing before the caret, for the window to beep.
        bool Beep = false;
    };

    CColorTable();
    int32_t SequenceColumn() const override { return colSequence; }
    int32_t NetlistColumn() const override { return colNetlist; }

    // Writes row iRowNumber (which must exist). Rows above 128 are refused with a message told
    // into Refusals() for the caller to show (or counted in a read's `refusals` for one at its
    // end) and false; so is a row that does not exist (without a message).
    bool AddRecord_v1(int16_t iRowNumber, int16_t ColorID, const QString& Color,
                      int32_t sequenceNum, int16_t netlist,
                      RowLimitRefusals::Gathering* refusals = nullptr);
    // Adds the base and the stripe colour of an old combined colour record, each unless it is
    // empty, "(none)" or already in the table (a refusal counted in the read's `refusals`).
    void AddSpecialRecord(const QString& sBaseColor, const QString& sStripeColor,
                          RowLimitRefusals::Gathering* refusals = nullptr);
    // Appends a colour with the smallest free number and refreshes the colour window. Refused
    // (false, the message told into Refusals() for the caller to show) when the table already
    // holds 128 colours; a read counts the refusal in its `refusals` instead.
    bool AddNewColor(const QString& stColor, RowLimitRefusals::Gathering* refusals = nullptr);
    // The smallest whole number from 1 that no row holds as its colour number.
    int16_t GetNextColorID() const;
    // Type-ahead, first half: swallows "/" and Backspace and notes them; other keys pass.
    KeyDecision KeyPress(int16_t key);
    // "(none)" paired with 0, then every colour name in ascending order (value and text).
    void FillValueItems(QList<ValueItem>& vItems);
    // "(none)", then every colour name in ascending order.
    void FillComboItems(QStringList& cboBox);
    // False for "(none)" and the empty text; the table is not consulted.
    bool IsColorText(const QString& Color) const;
    // A colour as a wire or group row keeps it: files carry "---" or 0 for no colour, which
    // becomes "(none)"; any other text stays as given.
    static QString StoredColor(const QString& color);
    static QString StoredColor(QString&& color);
    // The trimmed name of the first row whose number equals ColorID; "" when ColorID is not a
    // number other than 0, or no row has it.
    QString GetColors(const Variant& ColorID) const;
    // Type-ahead, second half, once the cell has taken the key: applies a pending Backspace or
    // "/" and completes the text from the sorted colour names.
    void ProcessKeyPress(CellEdit& cell);
    // Completes ColorText with the first colour name (ascending) that begins with it, case
    // ignored, from the sorted list as FillValueItems or FillComboItems last rebuilt it (none
    // before the first, nor after Destroy); SelStart := the typed length then, else 0. Always
    // answers 1.
    int16_t FindClosest(QString& ColorText, int32_t& SelStart) const;

    void Destroy() override;

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
    void FieldRules(FieldCheck& check) override;

private:
    // Number of colours the table holds (its rows).
    int ColorCount() const { return gridarray.RowCount(); }
    // "Maximum number of colors is 128."
    static QString LimitLine();
    // Rebuilds the sorted colour list from the rows.
    void RebuildSortedColors();

    QStringList sortedColors_;  // what the type-ahead completes from
    bool slashPending_ = false;
    bool backspacePending_ = false;
};
