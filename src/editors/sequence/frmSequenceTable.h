#pragma once

#include "editors/common/TableEditorWindow.h"

class QPushButton;

// The Sequence window: MAIN's test sequence, one instruction-list command per row. Fixed at
// the top-left corner of the main window's client area with its height following the main
// window; the command completes from the instruction list as it is typed; the Parameter takes
// what the command's type allows; inserting and deleting rows renumber the steps and keep
// numeric branch targets on their commands.
class frmSequenceTable final : public TableEditorWindow {
    Q_OBJECT
public:
    // Posted to the grid after a key in the Command column: completes the typed command.
    static constexpr int kCompleteCommand = 10;

    frmSequenceTable();
    static TableEditorDescription Describe();

    void SetDetailView(bool on);
    void FormAdjust() override;
    void cmdDelete_Click() override;
    void cmdEdit_Click();

    // The type (Type2) of a command in the instruction list of `document`'s MAIN, -1 when the
    // list lacks it, and its Low and High values (0 when it lacks it).
    static int16_t CommandType(const Document& document, const QString& command);
    static void CommandRange(const Document& document, const QString& command, int16_t& low,
                             int16_t& high);
    // The refusal message of a Parameter text for a command in `document`, "" when it is
    // accepted.
    static QString ParameterProblem(const Document& document, const QString& command,
                                    const QString& parameter);

protected:
    void Loaded() override;
    void RemoveInsertedRow(int row) override;
    KeyDecision KeyPress(int16_t key) override;
    void AddNewRowStarted() override;
    GridDecision BeforeColUpdate(int col, const QString& text) override;
    void AfterColUpdate(int col) override;
    GridDecision BeforeUpdate() override;
    GridDecision BeforeDelete() override;
    GridDecision BeforeRowColChange() override;
    void RowColChange() override;
    void GotFocus() override;
    void PostEvent(int message) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Renumbers the steps for the removal of row `row` and moves numeric branch targets above
    // it down by one (a branch to `row` itself stays).
    void ShiftForRemoval(int row);
    void CompleteCommand();
    void PinToCorner();
    QString RowCommand() const;

    QPushButton* viewSelect_ = nullptr;
    bool detailView_ = false;
    bool backspaceTyped_ = false;
    QString savedCommandText_;
    int savedSelStart_ = 0;
    int savedSelLength_ = 0;
    int limitRow_ = 0;  // the row whose command the limit refused
};
