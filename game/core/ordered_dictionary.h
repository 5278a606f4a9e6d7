#pragma once
// A small dictionary that keeps its keys in insertion order, like the .NET
// Dictionary the save file was designed around (entries are never removed).
// References to values stay valid while entries are added. A hash index
// beside the entries makes lookups and inserts constant time, so loading a
// room of many steps stays linear. Keys must not be changed through the
// iterators.
#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>

template <class K, class V>
class OrderedDictionary {
public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedDictionary*>(this)->Find(key); }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }

    // Adds the entry at the end, or replaces the value of an existing key in place.
    V& Set(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return *v;
        }
        return Append(key, std::move(value));
    }
    // Adds the entry when the key is new; false (and no change) otherwise.
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        Append(key, std::move(value));
        return true;
    }
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        return Append(key, V{});
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // The index follows from the entries.
    bool operator==(const OrderedDictionary& o) const { return entries_ == o.entries_; }

private:
    V& Append(const K& key, V value) {
        entries_.emplace_back(key, std::move(value));
        try {
            index_.emplace(key, entries_.size() - 1);
        } catch (...) {
            entries_.pop_back();
            throw;
        }
        return entries_.back().second;
    }

    std::deque<Entry> entries_;
    std::unordered_map<K, size_t> index_;
};
