#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wvcomp {

// First-match lookups over one compile table, answered from hash indexes instead of a scan.
// A query gives one value per key; an empty text or a negative number matches any field, just
// as in the tables' own linear lookups, and every answer is the lowest matching record index
// in the range asked, so the walks see exactly what a scan from the start would find.
// An index is built lazily for each combination of keys that a query actually uses.
class CKeyIndex {
public:
    // Writes key k of record i as text (numbers in decimal) into out.
    using FieldFn = std::function<void(int record, int key, std::string& out)>;
    // Whether record i takes part at all (the wired-pin lookups leave out "*UNC*" rows).
    using FilterFn = std::function<bool(int record)>;

    // The values of one query, key by key in the table's key order.
    class Query {
    public:
        // A text key: empty matches anything.
        Query& Text(std::string_view value);
        // A number key: negative matches anything.
        Query& Number(long long value);
        // A key left open.
        Query& Any();

    private:
        friend class CKeyIndex;
        unsigned mask_ = 0;
        int position_ = 0;
        std::string key_;
    };

    CKeyIndex() = default;

    // Describes the table; drops every index built before.
    void Reset(int count, int keyCount, FieldFn field, FilterFn filter = {});
    // Forgets the table (count 0).
    void Clear();
    int Count() const { return count_; }

    // Indexes of every record matching the query, ascending.
    const std::vector<int>& Matches(const Query& query);
    // First matching index i with start <= i < end and i != exclude, or -1.
    int First(const Query& query, int start, int end, int exclude);
    // The same over the whole table.
    int First(const Query& query, int exclude) { return First(query, 0, count_, exclude); }

    // First index of a sorted list with start <= i < end and i != exclude, or -1.
    static int FirstIn(const std::vector<int>& list, int start, int end, int exclude);

private:
    using Map = std::unordered_map<std::string, std::vector<int>>;
    static void AppendPart(std::string& key, std::string_view part);
    Map& MapFor(unsigned mask);

    int count_ = 0;
    int keyCount_ = 0;
    FieldFn field_;
    FilterFn filter_;
    std::vector<std::unique_ptr<Map>> maps_;
    std::vector<int> all_;
    bool allBuilt_ = false;
};

}  // namespace wvcomp
