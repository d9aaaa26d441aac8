#pragma once
// The rows of one configuration table by their integer key, in table order. Storing a key that
// is already there replaces its row in place, so a later duplicate wins and the order stays
// that of the first appearance. Rows are shared and read-only.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tessaro {

template <typename Row>
class RowTable {
public:
    using RowPtr = std::shared_ptr<const Row>;
    using Entry = std::pair<int, RowPtr>;

    void Set(int key, RowPtr row) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(row);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(row));
    }
    // The row under `key`, or null.
    RowPtr Find(int key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second;
    }
    bool Contains(int key) const { return index_.count(key) != 0; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Entries in table order.
    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    const Entry& at(std::size_t i) const { return entries_.at(i); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<int, std::size_t> index_;
};

}  // namespace Tessaro
