#pragma once

#include <QList>
#include <cstdint>
#include <map>
#include <unordered_set>

#include "platform/SessionServices.h"

class ITableForm;

// The live table windows of the session, in creation order, and as a set for the liveness
// check: a document holds thousands of windows, which come and go one by one. The windows go
// before it: the registry that keeps them is made after it, and goes before it.
class TableFormRegistry {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::EditorsCommon;
    TableFormRegistry() = default;
    ~TableFormRegistry();
    TableFormRegistry(const TableFormRegistry&) = delete;
    TableFormRegistry& operator=(const TableFormRegistry&) = delete;

    // Lists `form`; answers its creation order, rising with each window made.
    uint64_t Add(ITableForm* form);
    void Remove(const ITableForm* form, uint64_t creationOrder);
    // Every live window, in creation order (a new list each call).
    QList<ITableForm*> All() const;
    bool IsLive(const ITableForm* form) const { return live_.count(form) != 0; }

private:
    std::map<uint64_t, ITableForm*> byOrder_;
    std::unordered_set<const ITableForm*> live_;
    uint64_t made_ = 0;
};
