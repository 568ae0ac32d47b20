#pragma once

#include <QVector>

#include "editors/common/TableEditorWindow.h"
#include "editors/connection/ColorColumnController.h"

// A table window with colour columns (Wires, Groups): the grid's notifications reach the
// colour-column controller here, once for both, and the window has the Edit Colors button after
// its row buttons.
class ColorColumnWindow : public TableEditorWindow {
    Q_OBJECT
public:
    // `colorColumns`: the grid columns that hold colours (base, stripe).
    ColorColumnWindow(TableEditorDescription description, QVector<int> colorColumns);

    ColorColumnController& ColorColumns() { return colors_; }
    // Edit Colors.
    void cmdEdit_Click() { colors_.ShowColorWindow(); }

protected:
    void Loaded() override;
    KeyDecision KeyPress(int16_t key) override;
    KeyDownDecision KeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void AddNewRowStarted() override;
    GridDecision BeforeUpdate() override;
    void ValueItemError(int col, const QString& text) override;
    void PostEvent(int message) override;
    void GotFocus() override;

private:
    ColorColumnController colors_;
};
