/*
 * Edits the document's three customer lists (netlist infos, assembly order and feature codes) and
 * rates how complete they are. SetFeatureCodes, SetAssemblyOrder and UpdateNetlistInfo first
 * compare what is stored with what is wanted, and return false without calling Edited when the two
 * match. Rename and remove walk all three lists by exact netlist name, and reach the names inside
 * feature code texts by splitting those texts at commas. The three status functions give weights
 * that GetCustomerDataStatus adds.
 */
#include "model/modCustomerData.h"

#include <optional>
#include <utility>

#include "model/CAssemblyOrderList.h"
#include "model/CNetlistInfoList.h"
#include "model/Document.h"

void ClearCustomerData(Document& document) {
    document.NetlistInfos().Clear();
    document.AssemblyOrder().Clear();
    document.FeatureCodes().RemoveFromLast();
}

bool SetFeatureCodes(Document& document, const QStringList& texts) {
    Collection<QString>& codes = document.FeatureCodes();
    QStringList stored;
    // Copying the texts into a QStringList lets one comparison cover count, order and content:
    // stored {"A,N1"} against texts {"A,N1"} returns false.
    for (const QString& text : codes) stored << text;
    if (stored == texts) return false;
    codes.RemoveFromLast();
    for (const QString& text : texts) codes.Add(text);
    document.Edited();
    return true;
}

bool SetAssemblyOrder(Document& document, const QStringList& ordered,
                      const QStringList& unordered) {
    CAssemblyOrderList& order = document.AssemblyOrder();
    // Name and flag pairs make a renamed entry, a flipped flag, a moved entry or a changed count
    // all compare as different.
    QList<std::pair<QString, bool>> stored, wanted;
    for (const auto& rec : order) stored.append({rec->m_sNetlist, bool(rec->m_bOrdered)});
    for (const QString& name : ordered) wanted.append({name, true});
    for (const QString& name : unordered) wanted.append({name, false});
    if (stored == wanted) return false;
    order.Clear();
    for (const auto& [name, isOrdered] : wanted) order.Add(name, isOrdered);
    document.Edited();
    return true;
}

std::shared_ptr<CNetlistInfo> AddNetlistInfo(Document& document, const QString& name) {
    std::shared_ptr<CNetlistInfo> entry =
        document.NetlistInfos().Add(name, QString(), QString(), 0, false);
    document.Edited();
    return entry;
}

void RemoveNetlistInfo(Document& document, int position) {
    document.NetlistInfos().Remove(position);
    document.Edited();
}

bool UpdateNetlistInfo(Document& document, CNetlistInfo& entry, const QString& station,
                       const QString& part, int16_t macro, bool complete) {
    // If any one of the four values differs, all of them are rewritten and an edit is marked.
    if (entry.m_sStationID == station && entry.m_sPartID == part && entry.m_nMacroID == macro &&
        bool(entry.m_bComplete) == complete) {
        return false;
    }
    entry.m_sStationID = station;
    entry.m_sPartID = part;
    entry.m_nMacroID = macro;
    // A flag compares by its meaning: a stored 1 stays as it was read.
    if (bool(entry.m_bComplete) != complete) entry.m_bComplete = complete;
    document.Edited();
    return true;
}

namespace {

// A feature code text with each of its netlist names (what follows the code, comma by comma)
// replaced by what `rename` answers for it; an empty answer drops the name. A text without a
// comma is a code alone.
template <class Rename>
QString EditFeatureCodeNames(const QString& text, Rename&& rename) {
    // For example, "F1,N1,N2" splits into F1, N1 and N2; F1 is kept as the code and only N1 and N2
    // go to rename. "F1" alone has one part and comes back unchanged.
    QStringList parts = text.split(u',');
    if (parts.size() < 2) return text;
    QStringList kept{parts.takeFirst()};
    for (const QString& name : parts) {
        const std::optional<QString> renamed = rename(name);
        if (renamed) kept << *renamed;
    }
    // A code left without netlists keeps its comma.
    return kept.size() < 2 ? kept.first() + u',' : kept.join(u',');
}

template <class Rename>
void EditFeatureCodes(Document& document, Rename&& rename) {
    Collection<QString>& codes = document.FeatureCodes();
    for (int i = 1; i <= codes.Count(); ++i) {
        QString* text = codes.Item(i);
        if (text) *text = EditFeatureCodeNames(*text, rename);
    }
}

}  // namespace

void RenameCustomerNetlist(Document& document, const QString& oldName, const QString& newName) {
    for (const auto& info : document.NetlistInfos()) {
        if (info->m_sNetlistName == oldName) info->m_sNetlistName = newName;
    }
    for (const auto& rec : document.AssemblyOrder()) {
        if (rec->m_sNetlist == oldName) rec->m_sNetlist = newName;
    }
    // Names other than oldName come back as they were, so the rest of each text keeps its order.
    EditFeatureCodes(document, [&](const QString& name) -> std::optional<QString> {
        return name == oldName ? newName : name;
    });
}

void RemoveCustomerNetlist(Document& document, const QString& name) {
    CNetlistInfoList& infos = document.NetlistInfos();
    // Walks from the last position down so that removing an entry never shifts one still to visit;
    // every duplicate of the name goes.
    for (int i = infos.Count(); i >= 1; --i) {
        if (infos.Item(i)->m_sNetlistName == name) infos.Remove(i);
    }
    CAssemblyOrderList& order = document.AssemblyOrder();
    for (int i = order.Count(); i >= 1; --i) {
        if (order.Item(i)->m_sNetlist == name) order.Remove(i);
    }
    EditFeatureCodes(document, [&](const QString& listed) -> std::optional<QString> {
        // Removing N1 from "F1,N1" leaves only F1, which comes back as "F1,".
        if (listed == name) return std::nullopt;
        return listed;
    });
}

int16_t FeatureCodeStatus(Document& document) {
    // Any entry counts; the texts themselves are not looked at.
    return document.FeatureCodes().Count() > 0 ? CustomerDataStatus::Complete
                                               : CustomerDataStatus::FeatureCodesMissing;
}

int16_t AssemblyOrderStatus(Document& document) {
    for (const auto& rec : document.AssemblyOrder()) {
        if (!rec->m_bOrdered) return CustomerDataStatus::AssemblyOrderIncomplete;
    }
    return CustomerDataStatus::Complete;
}

int16_t NetlistInfoStatus(Document& document) {
    for (const auto& info : document.NetlistInfos()) {
        if (!info->m_bComplete) return CustomerDataStatus::NetlistInfoIncomplete;
    }
    return CustomerDataStatus::Complete;
}

int16_t GetCustomerDataStatus(Document& document) {
    // Weights 1, 2 and 5 give each combination its own sum. For example, 7 is 5+2, meaning feature
    // codes missing and assembly order unordered, while 3 is 1+2.
    return int16_t(FeatureCodeStatus(document) + AssemblyOrderStatus(document) +
                   NetlistInfoStatus(document));
}
