/*
 * Keeps events in a deque behind one mutex, which each method that touches the deque holds for its
 * whole run. Events leave singly from the front or all together in pages.
 */
#include "backend/analytics/EventQueue.h"

#include <algorithm>

#include "engine/PerEngine.h"

namespace backend {

EventQueue& EventQueue::Shared() { return engine::PerEngine<EventQueue>::Get(); }

void EventQueue::Enqueue(EventItem&& item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
}

void EventQueue::EnqueueAll(std::vector<EventItem> items) {
    std::lock_guard lock(mutex_);
    for (auto& i : items) items_.push_back(std::move(i));
}

std::optional<EventItem> EventQueue::TryDequeue() {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return std::nullopt;
    EventItem item = std::move(items_.front());
    items_.pop_front();
    return item;
}

std::vector<std::vector<EventItem>> EventQueue::DequeuePages(size_t pageSize) {
    // A size of 0 would make the division below divide by zero.
    pageSize = std::max<size_t>(pageSize, 1);
    std::lock_guard lock(mutex_);
    std::vector<std::vector<EventItem>> pages;
    // Rounds up: 25 events in pages of 10 reserve 3 pages, the last holding 5.
    pages.reserve((items_.size() + pageSize - 1) / pageSize);
    for (auto& item : items_) {
        if (pages.empty() || pages.back().size() == pageSize) pages.emplace_back().reserve(pageSize);
        pages.back().push_back(std::move(item));
    }
    // The deque still holds the moved-from items; clearing them under the same lock keeps another
    // thread from taking one.
    items_.clear();
    return pages;
}

size_t EventQueue::Count() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void EventQueue::Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
}

}  // namespace backend
