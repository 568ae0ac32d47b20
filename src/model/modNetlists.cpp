#include "model/modNetlists.h"

#include <QStringList>

#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/DocumentMarks.h"
#include "model/TableDescription.h"
#include "model/modCustomerData.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/Prompter.h"

bool IsNetlistTable(int32_t tableIndex) {
    const TableDescription* description = TableDescription::Of(tableIndex);
    return description && description->perNetlist;
}

bool IsNetlistTable(const CTable* table) { return table && IsNetlistTable(table->TableIndex); }

bool IsNetlistTable(const Variant& value) {
    if (value.IsEmpty() || value.IsNull() || !value.IsNumeric()) return false;
    VariantError error = VariantError::None;
    const int32_t index = value.ToLong(&error);
    return error == VariantError::None && IsNetlistTable(index);
}

std::shared_ptr<CNetList> GetNetlist(const QString& name) {
    const std::shared_ptr<CNetList>* found = State().Netlists().Item(UTrim(name));
    return found ? *found : nullptr;
}

std::shared_ptr<CNetList> GetNetlistByIndex(int32_t netlistIndex) {
    for (const std::shared_ptr<CNetList>& netlist : State().Netlists()) {
        if (netlist && netlist->netlistIndex() == netlistIndex) return netlist;
    }
    return nullptr;
}

namespace {

void MakeCurrent(const std::shared_ptr<CNetList>& netlist) {
    Document& state = State();
    if (state.CurrentNetlist) AnnounceNetlistHidden(*state.CurrentNetlist);
    state.CurrentNetlist = netlist;
    // What shows the netlist brings its windows back (the manual netlist's fixture and code
    // windows with them).
    AnnounceNetlistShown(*netlist);
    // The tab, the menu's check mark and the table commands follow the announcement.
    AnnounceChange(DocumentChange::CurrentNetlist);
}

}  // namespace

bool SelectNetlist(QString& name) {
    name = UTrim(name);
    std::shared_ptr<CNetList> found = GetNetlist(name);
    if (!found) {
        MsgBox(QStringLiteral("Netlist Not Found!"));
        return false;
    }
    MakeCurrent(found);
    return true;
}

namespace {

bool RefusedInName(QChar ch) {
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('!') ||
           ch == QLatin1Char('"') || ch == QLatin1Char('\'');
}

}  // namespace

KeyDecision NetlistNameKeyPress(int16_t key, const QString& textWithoutSelection) {
    const auto code = static_cast<char16_t>(static_cast<uint16_t>(key));
    if (code < 32) return KeyDecision::Pass(key);
    QChar ch(code);
    if (RefusedInName(ch) || textWithoutSelection.size() >= kMaxNetlistName) {
        Beep();
        return KeyDecision::Refuse(16);
    }
    if (State().ParamList().ValEquals(QStringLiteral("UpperCase"), 1)) ch = UpperChar(ch);
    return KeyDecision::Pass(static_cast<int16_t>(ch.unicode()));
}

QString FilterNetlistName(const QString& text, bool& refused) {
    refused = false;
    const bool upper = State().ParamList().ValEquals(QStringLiteral("UpperCase"), 1);
    QString kept;
    for (QChar ch : text) {
        if (RefusedInName(ch) || ch.unicode() < 32) {
            refused = true;
            continue;
        }
        kept += upper ? UpperChar(ch) : ch;
    }
    return kept;
}

std::shared_ptr<CNetList> EnsureMainNetlist() {
    Document& state = State();
    if (state.MainNetlist) return state.MainNetlist;
    auto main = std::make_shared<CNetList>();
    main->SetNetlistName(QStringLiteral("MAIN"));
    main->SetNetlistIndex(0);
    main->InitMainTables();
    state.Netlists().Add(main, QStringLiteral("MAIN"));
    state.MainNetlist = main;
    state.CurrentNetlist = main;
    AnnounceChange(DocumentChange::CurrentNetlist);
    return main;
}

std::shared_ptr<CNetList> AddNetlistData(const QString& name) {
    Document& state = State();
    const QString trimmed = Trim(name);
    if (!state.MainNetlist || trimmed.isEmpty()) return nullptr;
    const QString key = trimmed.toUpper();
    if (state.Netlists().Contains(key)) return nullptr;
    const int16_t index = state.MainNetlist->AddToNetlistTable(trimmed);
    if (index < 0) return nullptr;
    std::shared_ptr<CNetList> netlist = state.MainNetlist->GetNewNetlist(index);
    netlist->SetNetlistName(trimmed);
    netlist->SetNetlistIndex(index);
    state.Netlists().Add(netlist, key);
    return netlist;
}

bool AddNetlist(QString& name) {
    name = Trim(name);
    const std::shared_ptr<CNetList> netlist = AddNetlistData(name);
    if (!netlist) return false;
    MakeCurrent(netlist);
    return true;
}

QString NetlistNameProblem(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("The name is empty.");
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

bool AddNewNetlist(QString& name, bool linkToMain) {
    Document& state = State();
    if (!AddNetlist(name) || !state.CurrentNetlist) return false;
    state.CurrentNetlist->ClearAllNetlistArrays();
    if (state.CurrentNetlist->FixtureTable)
        state.CurrentNetlist->FixtureTable->gridMain = linkToMain;
    state.Edited();
    return true;
}

void RenameNetlistData(const QString& oldName, const QString& newName) {
    Document& state = State();
    if (!state.MainNetlist) return;
    const std::shared_ptr<CNetList> netlist = GetNetlist(oldName);
    // The customer lists keep the name as the netlist carried it.
    if (netlist) RenameCustomerNetlist(netlist->NetlistName(), newName);
    // Renamed, the netlist comes last in the collection; its tab and item stay in place.
    state.Netlists().Rename(UTrim(oldName), newName);
    state.MainNetlist->RenameNetlist(oldName, newName);
    if (state.MainNetlist->SequenceTable) {
        state.MainNetlist->SequenceTable->RenameNetlist(oldName, newName);
    }
    state.Edited();
}

void RemoveNetlistData(const std::shared_ptr<CNetList>& netlist, const QString& name) {
    Document& state = State();
    if (!state.MainNetlist || !netlist || netlist == state.MainNetlist) return;
    RemoveCustomerNetlist(netlist->NetlistName());
    state.MainNetlist->DeleteFromNetlistTable(netlist->netlistIndex());
    netlist->Destroy();
    state.Netlists().Remove(UTrim(name));  // its tab and menu item go with it
    if (state.CurrentNetlist == netlist) state.CurrentNetlist.reset();
    state.Edited();
}
