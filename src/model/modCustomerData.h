#pragma once

#include <QStringList>
#include <cstdint>
#include <memory>

class CNetlistInfo;
class Document;

// Empties NetlistInfos, AssemblyOrder and FeatureCodes, in that order, each by removing the
// entry at its last position; a list not made yet is made empty.
void ClearCustomerData(Document& document);

// Each function works on the document handed over; each change below is an edit of it
// (Document::Edited).

// Makes FeatureCodes these texts, in order, without keys. False, changing nothing, when it holds
// them already.
bool SetFeatureCodes(Document& document, const QStringList& texts);
// Makes AssemblyOrder the ordered names (m_bOrdered True), then the unordered ones, each in
// order, without keys. False, changing nothing, when it holds them already (a flag compares by
// its meaning, so a stored 1 stays as it was read).
bool SetAssemblyOrder(Document& document, const QStringList& ordered, const QStringList& unordered);

// A new entry of NetlistInfos for the name, empty and not complete.
std::shared_ptr<CNetlistInfo> AddNetlistInfo(Document& document, const QString& name);
// The entry at that position (from 1) leaves NetlistInfos.
void RemoveNetlistInfo(Document& document, int position);
// The entry takes these values. False, changing nothing, when it holds them already (a flag
// compares by its meaning, so a stored 1 stays as it was read).
bool UpdateNetlistInfo(Document& document, CNetlistInfo& entry, const QString& station,
                       const QString& part, int16_t macro, bool complete);

// Netlist `oldName` is called `newName` now: every entry of NetlistInfos and AssemblyOrder and
// every netlist of a feature code that named it (exactly, as the lists keep the names they were
// offered) names `newName`. A feature code's own code is no netlist and stays.
void RenameCustomerNetlist(Document& document, const QString& oldName, const QString& newName);
// Netlist `name` is gone: its entries leave NetlistInfos and AssemblyOrder and its name leaves
// every feature code, which keeps its code (and its comma, as a code without netlists has).
void RemoveCustomerNetlist(Document& document, const QString& name);

// The completeness of the customer data: each list that misses something adds its weight, so
// that the sum says which lists do.
namespace CustomerDataStatus {
constexpr int16_t Complete = 0;
constexpr int16_t NetlistInfoIncomplete = 1;
constexpr int16_t AssemblyOrderIncomplete = 2;
constexpr int16_t FeatureCodesMissing = 5;
}  // namespace CustomerDataStatus

// The weight of each list. Each list is walked in its own order and the walk stops at the first
// entry that decides.
// Complete when FeatureCodes holds an entry, else FeatureCodesMissing.
int16_t FeatureCodeStatus(Document& document);
// AssemblyOrderIncomplete when an entry of AssemblyOrder is not ordered, else Complete (an empty
// list is complete).
int16_t AssemblyOrderStatus(Document& document);
// NetlistInfoIncomplete when an entry of NetlistInfos is not complete, else Complete (an empty
// list is complete).
int16_t NetlistInfoStatus(Document& document);
// The sum of the three weights: one of 0, 1, 2, 3, 5, 6, 7 and 8.
int16_t GetCustomerDataStatus(Document& document);

// The customer list a test compile needs completed first, named by the window that edits it
// (None: the test compile may go on).
enum class MissingCustomerData { None, NetlistInfo, AssemblyOrder, FeatureCodes };
