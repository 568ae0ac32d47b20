#include "document/ImportedPinCheck.h"

#include <QHash>
#include <algorithm>

#include "document/modPidFormat.h"
#include "model/CConnectorTable.h"
#include "model/CPinTable.h"
#include "platform/Prompter.h"

namespace {

// A pin's number when it is written in digits alone (at most five), else 0: pins named otherwise
// ("A1") have no number to compare.
int32_t PinNumber(const Variant& cell) {
    const QString text = cell.IsString() ? QString() : PidLine::CellText(cell);
    const QStringView digits = cell.IsString() ? cell.StringView() : QStringView(text);
    if (digits.isEmpty() || digits.size() > 5) return 0;
    int32_t number = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

}  // namespace

void ImportedPinCheck::Track(CPinTable& table, CNetList& netlist, const QString& section,
                             qsizetype headerLine) {
    std::erase_if(pins_, [&](const ImportedPins& imported) { return imported.table == &table; });
    pins_.push_back({&table, &netlist, section, headerLine});
}

QStringList ImportedPinCheck::PinsBeyondTheirConnector() const {
    QStringList found;
    for (const ImportedPins& imported : pins_) {
        if (imported.table->IsDestroyed()) continue;
        const CConnectorTable* connectors = CTable::LiveTable<CConnectorTable>(imported.netlist);
        if (!connectors) continue;
        // Each connector's pin count, the first row of a name counting, as the Pins window
        // finds it; one pass, so a netlist of many connectors costs no search per pin.
        QHash<QString, int32_t> counts;
        int32_t fewest = 0;  // the smallest pin count above 0: no pin up to it is beyond
        const RecordArray& blocks = connectors->gridarray;
        for (int row = 1; row <= blocks.RowCount(); ++row) {
            const QString name = PidLine::CellText(blocks.At(row, CConnectorTable::colConnector));
            if (counts.contains(name)) continue;
            VariantError error = VariantError::None;
            const Variant& pins = blocks.At(row, CConnectorTable::colPins);
            const int32_t count = pins.IsEmpty() || pins.IsNull() ? 0 : pins.ToLong(&error);
            counts.insert(name, error == VariantError::None ? count : 0);
            if (error == VariantError::None && count > 0 && (fewest == 0 || count < fewest)) {
                fewest = count;
            }
        }
        if (fewest == 0) continue;
        const RecordArray& pins = imported.table->gridarray;
        const int rows = pins.RowCount();
        // The pins of a connector come one after another: its count is looked up once a run.
        QString connector;
        int32_t count = 0;
        bool looked = false;
        for (int row = 1; row <= rows; ++row) {
            const int32_t pin = PinNumber(pins.At(row, CPinTable::colPin));
            if (pin <= fewest) continue;
            const Variant& name = pins.At(row, CPinTable::colConnector);
            if (!looked || !name.IsString() || name.StringView() != connector) {
                connector = PidLine::CellText(name);
                count = counts.value(connector, 0);
                looked = true;
            }
            if (count <= 0 || pin <= count) continue;
            found << QStringLiteral("%1 line %2: pin %3 of %4, which has %5 pins.")
                         .arg(CutForBox(imported.section))
                         .arg(imported.headerLine + row)
                         .arg(pin)
                         .arg(CutForBox(connector))
                         .arg(count);
        }
    }
    return found;
}
