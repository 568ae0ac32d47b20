/*
 * Netlist lookup, selection and naming over a Document. Table indexes are classed through
 * TableDescription. Netlists are found either by their trimmed, upper-cased name key or by
 * scanning for an index. Three checks share RefusedInName: the name box's key filter, the filter
 * for pasted text, and NetlistNameProblem for names read from files. Adding goes through
 * Document::AddNetlist and then selection; a netlist the user made also gets emptied tables and an
 * edit mark.
 */
#include "model/modNetlists.h"

#include <QStringList>

#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/TableDescription.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/MessageReport.h"

bool IsNetlistTable(int32_t tableIndex) {
    const TableDescription* description = TableDescription::Of(tableIndex);
    // A table index with no description is not a netlist table.
    return description && description->perNetlist;
}

bool IsNetlistTable(const CTable* table) { return table && IsNetlistTable(table->TableIndex); }

bool IsNetlistTable(const Variant& value) {
    // Empty, null and non-numeric values are turned away before conversion, and a value that fails
    // the 32-bit conversion is no table either.
    if (value.IsEmpty() || value.IsNull() || !value.IsNumeric()) return false;
    VariantError error = VariantError::None;
    const int32_t index = value.ToLong(&error);
    return error == VariantError::None && IsNetlistTable(index);
}

std::shared_ptr<CNetList> GetNetlist(const Document& document, const QString& name) {
    // The collection is keyed by the UTrim form, so the lookup uses the same form.
    const std::shared_ptr<CNetList>* found = document.Netlists().Item(UTrim(name));
    return found ? *found : nullptr;
}

std::shared_ptr<CNetList> GetNetlistByIndex(const Document& document, int32_t netlistIndex) {
    // A linear scan in collection order: null entries are skipped and the first match wins.
    for (const std::shared_ptr<CNetList>& netlist : document.Netlists()) {
        if (netlist && netlist->netlistIndex() == netlistIndex) return netlist;
    }
    return nullptr;
}

Expected<void> SelectNetlist(Document& document, QString& name) {
    // The caller's name is replaced by its trimmed form even when no netlist matches.
    name = UTrim(name);
    std::shared_ptr<CNetList> found = GetNetlist(document, name);
    if (!found) return Failure::Said(QStringLiteral("Netlist Not Found!"));
    document.SelectNetlist(found);
    return Success();
}

namespace {

// Shared by the key filter, the paste filter and NetlistNameProblem, so all three refuse the same
// characters.
bool RefusedInName(QChar ch) {
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('!') ||
           ch == QLatin1Char('"') || ch == QLatin1Char('\'');
}

}  // namespace

KeyDecision NetlistNameKeyPress(Document& document, int16_t key,
                                const QString& textWithoutSelection) {
    // The key code is read as unsigned, so codes above 32767 stay positive. Control codes below
    // 32, such as backspace 8, pass untouched so editing still works.
    const auto code = static_cast<char16_t>(static_cast<uint16_t>(key));
    if (code < 32) return KeyDecision::Pass(key);
    QChar ch(code);
    // The length is measured without the selection: with 20 characters and one selected, the
    // remaining 19 let the key through.
    if (RefusedInName(ch) || textWithoutSelection.size() >= kMaxNetlistName) {
        return KeyDecision::Refuse(ValidationCode::KeyRefused);
    }
    // The key handed back is the upper-cased character, so the box inserts it already in upper
    // case.
    if (document.ParamList().ValEquals(QStringLiteral("UpperCase"), 1)) ch = UpperChar(ch);
    return KeyDecision::Pass(static_cast<int16_t>(ch.unicode()));
}

QString FilterNetlistName(Document& document, const QString& text, bool& refused) {
    refused = false;
    // Read once for the whole text rather than once per character.
    const bool upper = document.ParamList().ValEquals(QStringLiteral("UpperCase"), 1);
    QString kept;
    for (QChar ch : text) {
        // Control characters are dropped along with the refused ones: "a b!c" keeps "abc" (or
        // "ABC" under UpperCase) and sets refused.
        if (RefusedInName(ch) || ch.unicode() < 32) {
            refused = true;
            continue;
        }
        kept += upper ? UpperChar(ch) : ch;
    }
    return kept;
}

std::shared_ptr<CNetList> EnsureMainNetlist(Document& document) {
    return document.MakeMainNetlist();
}

std::shared_ptr<CNetList> AddNetlistData(Document& document, const QString& name) {
    return document.AddNetlist(name);
}

bool AddNetlist(Document& document, QString& name) {
    // The caller sees the trimmed name even when adding fails.
    name = Trim(name);
    const std::shared_ptr<CNetList> netlist = AddNetlistData(document, name);
    if (!netlist) return false;
    document.SelectNetlist(netlist);
    return true;
}

QString NetlistNameProblem(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("The name is empty.");
    // Length is checked before the characters, so a name that is too long and holds a blank
    // reports the length.
    if (name.size() > kMaxNetlistName) {
        return QStringLiteral("A netlist name has at most %1 characters.").arg(kMaxNetlistName);
    }
    for (QChar c : name) {
        if (RefusedInName(c)) {
            return QStringLiteral(
                "A netlist name may not hold a blank, a tab, \"!\", a double quote or an "
                "apostrophe.");
        }
    }
    return QString();
}

bool AddNewNetlist(Document& document, QString& name, bool linkToMain) {
    // Stops, with no change beyond what AddNetlist made, when nothing was added or no netlist
    // became current.
    if (!AddNetlist(document, name) || !document.CurrentNetlist()) return false;
    document.CurrentNetlist()->ClearAllNetlistArrays();
    if (document.CurrentNetlist()->FixtureTable)
        document.CurrentNetlist()->FixtureTable->gridMain = linkToMain;
    document.Edited();
    return true;
}
