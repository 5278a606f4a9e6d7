#pragma once
// A small dictionary that keeps its keys in insertion order, like the .NET
// Dictionary the save file was designed around (entries are never removed).
// References to values stay valid while entries are added.
#include <deque>
#include <utility>

template <class K, class V>
class OrderedDictionary {
public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key) {
        for (auto& e : entries_) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<OrderedDictionary*>(this)->Find(key); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    // Adds the entry at the end, or replaces the value of an existing key in place.
    V& Set(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return *v;
        }
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }
    // Adds the entry when the key is new; false (and no change) otherwise.
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedDictionary&) const = default;

private:
    std::deque<Entry> entries_;
};
