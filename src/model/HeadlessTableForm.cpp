/*
 * Implements a table form without widgets: it keeps loaded and visible flags and logs each Show,
 * Hide, Focus and Unload in Events. Its caption comes from the parent table's index. Focus also
 * goes into a log held in the current shared state, so it is shared by every form made under that
 * state and lets tests see the order of focus across tables and netlists.
 */
#include "model/HeadlessTableForm.h"

#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/SharedState.h"

QString HeadlessTableForm::CaptionOf(int tableIndex) {
    // Indexes 1 to 15 have captions; any other index, including 0, gives empty text.
    switch (tableIndex) {
        case 1:
            return QStringLiteral("Groups");
        case 2:
            return QStringLiteral("Fixture Connections");
        case 3:
            return QStringLiteral("Connectors");
        case 4:
            return QStringLiteral("Wire Colors");
        case 5:
            return QStringLiteral("Wires");
        case 6:
            return QStringLiteral("Pins");
        case 7:
            return QStringLiteral("Splices");
        case 8:
            return QStringLiteral("Components");
        case 9:
            return QStringLiteral("Messages");
        case 10:
            return QStringLiteral("Test Parameters");
        case 11:
            return QStringLiteral("Sequence");
        case 12:
            return QStringLiteral("Switches");
        case 13:
            return QStringLiteral("Sequence Instruction List");
        case 14:
            return QStringLiteral("Reversible Pairs");
        case 15:
            return QStringLiteral("Manual Netlists");
        default:
            return QString();
    }
}

// Without a parent table TableIndex() is 0, so the caption is empty.
QString HeadlessTableForm::Caption() const { return CaptionOf(TableIndex()); }

void HeadlessTableForm::Show() {
    // Show loads as well as shows, as the interface requires of Show.
    loaded_ = true;
    visible_ = true;
    Events << QStringLiteral("Show");
}

void HeadlessTableForm::Hide() {
    // Hide leaves the loaded flag as it is.
    visible_ = false;
    Events << QStringLiteral("Hide");
}

void HeadlessTableForm::SetFocus() {
    Events << QStringLiteral("Focus");
    const CTable* table = ParentTable();
    const CNetList* netlist = table ? table->netlist() : nullptr;
    // Entries read "caption@netlist index", e.g. "Wires@2"; "-" stands for a missing table or
    // netlist.
    FocusLog() << Caption() + QLatin1Char('@') +
                      (netlist ? QString::number(netlist->netlistIndex()) : QStringLiteral("-"));
}

void HeadlessTableForm::Unload() {
    // Unload clears both flags, but the object lives on and can be shown again.
    loaded_ = false;
    visible_ = false;
    Events << QStringLiteral("Unload");
}

namespace {
struct HeadlessFocusLog {
    QStringList entries;
};
}  // namespace

// Kept as layer data of the shared state, so a fresh state has its own log, apart from earlier
// ones.
QStringList& HeadlessTableForm::FocusLog() { return State().LayerData<HeadlessFocusLog>().entries; }
