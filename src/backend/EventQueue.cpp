/*
 * Holds events in arrival order between the code that logs them and the code that sends them.
 * Every operation takes the same mutex for its whole length, so it can be called from several
 * threads.
 */
#include "backend/EventQueue.h"

#include <algorithm>
#include <iterator>

#include "engine/PerEngine.h"

namespace backend {

EventQueue& EventQueue::Shared() { return engine::PerEngine<EventQueue>::Get(); }

void EventQueue::Enqueue(EventItem item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
}

void EventQueue::EnqueueAll(std::vector<EventItem> items) {
    std::lock_guard lock(mutex_);
    // One lock for the whole group keeps other events from landing between its items.
    for (auto& i : items) items_.push_back(std::move(i));
}

std::optional<EventItem> EventQueue::TryDequeue() {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return std::nullopt;
    EventItem item = std::move(items_.front());
    items_.pop_front();
    return item;
}

std::vector<EventItem> EventQueue::DequeueUpTo(size_t max) {
    std::lock_guard lock(mutex_);
    // Limits the request to what is there: asking for 10 of 3 gives 3.
    size_t n = std::min(max, items_.size());
    std::vector<EventItem> out(std::make_move_iterator(items_.begin()),
                               std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(n)));
    // The moved-from items are still in the queue until this removes them.
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(n));
    return out;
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
