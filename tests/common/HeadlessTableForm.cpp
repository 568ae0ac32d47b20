/*
 * Tracks a headless table window's loaded and visible flags and logs each call in Events. SetFocus
 * also writes to one log that the whole session shares.
 */
#include "HeadlessTableForm.h"

#include "model/CNetList.h"
#include "model/CTable.h"
#include "platform/SessionServices.h"

QString HeadlessTableForm::Caption() const { return CTable::CaptionOf(TableIndex()); }

// Showing also loads, so Show alone makes IsVisible true.
void HeadlessTableForm::Show() {
    loaded_ = true;
    visible_ = true;
    Events << QStringLiteral("Show");
}

void HeadlessTableForm::Hide() {
    visible_ = false;
    Events << QStringLiteral("Hide");
}

void HeadlessTableForm::SetFocus() {
    Events << QStringLiteral("Focus");
    const CTable* table = ParentTable();
    const CNetList* netlist = table ? table->netlist() : nullptr;
    // An entry is the caption, '@', and the netlist index, or '-' when there is no table or the
    // table has no netlist.
    FocusLog() << Caption() + QLatin1Char('@') +
                      (netlist ? QString::number(netlist->netlistIndex()) : QStringLiteral("-"));
}

void HeadlessTableForm::Unload() {
    loaded_ = false;
    visible_ = false;
    Events << QStringLiteral("Unload");
}

namespace {
// One list per session, owned at the App layer, so focus from every headless form lands in the
// same log.
struct HeadlessFocusLog {
    static constexpr SessionLayer kSessionLayer = SessionLayer::App;
    QStringList entries;
};
}  // namespace

QStringList& HeadlessTableForm::FocusLog() {
    return SessionServices::Current().Own<HeadlessFocusLog>().entries;
}
