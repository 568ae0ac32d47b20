#pragma once

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

// The classic keyed collection: items in insertion order, addressed by 1-based position or by
// an optional text key compared without regard to case. Adding an existing key fails cleanly
// (Add answers false and changes nothing). T is any movable type (values, pointers,
// std::shared_ptr / std::unique_ptr of objects).
//
//   Collection<std::shared_ptr<CNetList>> netlists;
//   netlists.Add(main, "MAIN");
//   CNetList* n = netlists.Item("main")->get();
//   for (auto& item : netlists) ...
template <typename T>
class Collection {
public:
    int Count() const { return int(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }

    // Appends the item under `key` (empty key = no key). False when the key exists already.
    bool Add(T item, const QString& key = QString()) {
        return Insert(Count() + 1, std::move(item), key);
    }
    // Inserts so that the item becomes position `index` (1..Count()+1). False on a bad index
    // or an existing key.
    bool Insert(int index, T item, const QString& key = QString()) {
        if (index < 1 || index > Count() + 1) return false;
        const QString folded = Fold(key);
        if (!key.isEmpty() && index_.contains(folded)) return false;
        items_.insert(items_.begin() + (index - 1), Entry{key, folded, std::move(item)});
        Reindex(index - 1);
        return true;
    }

    // The item at 1-based `index`, or nullptr when out of range.
    T* Item(int index) { return Valid(index) ? &items_[index - 1].value : nullptr; }
    const T* Item(int index) const { return Valid(index) ? &items_[index - 1].value : nullptr; }
    // The item under `key` (any case), or nullptr.
    T* Item(const QString& key) { return Item(IndexOf(key)); }
    const T* Item(const QString& key) const { return Item(IndexOf(key)); }
    // Avoids Item("x") choosing the int overload by accident.
    T* Item(const char* key) { return Item(QString::fromUtf8(key)); }
    const T* Item(const char* key) const { return Item(QString::fromUtf8(key)); }

    bool Contains(const QString& key) const { return IndexOf(key) != 0; }
    // 1-based position of the key, 0 when absent.
    int IndexOf(const QString& key) const {
        if (key.isEmpty()) return 0;
        auto it = index_.constFind(Fold(key));
        return it == index_.constEnd() ? 0 : it.value() + 1;
    }
    // The key as it was given ("" for an item without a key, or a bad index).
    QString Key(int index) const { return Valid(index) ? items_[index - 1].key : QString(); }

    bool Remove(int index) {
        if (!Valid(index)) return false;
        if (!items_[index - 1].key.isEmpty()) index_.remove(items_[index - 1].folded);
        items_.erase(items_.begin() + (index - 1));
        Reindex(index - 1);
        return true;
    }
    bool Remove(const QString& key) { return Remove(IndexOf(key)); }
    bool Remove(const char* key) { return Remove(QString::fromUtf8(key)); }

    // Takes the item out and answers it (default T when absent).
    T Take(int index) {
        if (!Valid(index)) return T();
        T value = std::move(items_[index - 1].value);
        Remove(index);
        return value;
    }

    void Clear() {
        items_.clear();
        index_.clear();
    }
    // Removes the item at the last position until none is left: the items go from the last
    // added to the first.
    void RemoveFromLast() {
        while (Count() > 0) Remove(Count());
    }

private:
    struct Entry {
        QString key;
        QString folded;  // the key as the index holds it
        T value;
    };

    // One iterator serves both walks: It is the vector's iterator, V the item type as seen.
    template <typename It, typename V>
    class Walker {
    public:
        V& operator*() const { return it_->value; }
        V* operator->() const { return &it_->value; }
        Walker& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const Walker& o) const { return it_ == o.it_; }
        bool operator!=(const Walker& o) const { return it_ != o.it_; }

    private:
        friend class Collection;
        explicit Walker(It it) : it_(it) {}
        It it_;
    };

public:
    // Iteration over the items (not the keys), in order.
    using iterator = Walker<typename std::vector<Entry>::iterator, T>;
    using const_iterator = Walker<typename std::vector<Entry>::const_iterator, const T>;

    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

private:
    static QString Fold(const QString& key) {
        // Keys are mostly plain ASCII: a table's lookup is cheaper than Unicode's case folding.
        const QChar* c = key.constData();
        const QChar* end = c + key.size();
        bool lower = true;
        for (; c != end; ++c) {
            const char16_t u = c->unicode();
            if (u >= 0x80) return key.toCaseFolded();
            lower = lower && !(u >= 'A' && u <= 'Z');
        }
        if (lower) return key;
        QString folded(key.size(), Qt::Uninitialized);
        QChar* out = folded.data();
        for (QChar ch : key) {
            const char16_t u = ch.unicode();
            *out++ = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u);
        }
        return folded;
    }
    bool Valid(int index) const { return index >= 1 && index <= Count(); }
    // Positions from `from` (0-based) on have moved: renumber their keys.
    void Reindex(int from) {
        for (int i = from; i < Count(); ++i) {
            if (!items_[i].key.isEmpty()) index_.insert(items_[i].folded, i);
        }
    }

    std::vector<Entry> items_;
    QHash<QString, int> index_;  // folded key -> 0-based position
};
