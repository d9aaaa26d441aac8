#pragma once
// A small map that keeps its entries in insertion order, the order in which .NET's
// Dictionary<K, V> enumerates (and serialises) entries that were only ever added. Records use
// it for their Dictionary<int, T> fields so that a file written by us lists entries the way .NET
// would for the same additions. Lookups are linear: these dictionaries hold a few hundred
// entries at most.

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::nrbf {

template <class K, class V>
class OrderedDictionary {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    V& operator[](const K& key) {
        if (auto it = find(key); it != end())
            return it->second;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    // Adds or replaces; a replaced entry keeps its place.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    iterator find(const K& key) {
        return std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }
    const V* Get(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    V* Get(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    bool erase(const K& key) {
        auto it = find(key);
        if (it == end())
            return false;
        entries_.erase(it);
        return true;
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool operator==(const OrderedDictionary&) const = default;

private:
    std::vector<value_type> entries_;
};

}  // namespace engine::nrbf
