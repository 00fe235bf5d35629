#pragma once
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// What a stand-in records of its calls for tests to read, bounded: it always holds at least the
// last kCallRecordKept entries and never more than twice that, so a long run keeps flat memory.
inline constexpr std::size_t kCallRecordKept = 256;

template <class T>
class CallRecord {
public:
    void push_back(T value) {
        if (items_.size() >= 2 * kCallRecordKept)
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(items_.size() - kCallRecordKept));
        items_.push_back(std::move(value));
    }
    void clear() { items_.clear(); }
    const std::vector<T>& items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    std::vector<T> items_;
};

}  // namespace engine
