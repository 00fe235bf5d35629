#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "backend/analytics/EventItem.h"

namespace backend {

// The first-in-first-out queue of events; any thread may enqueue or take.
class EventQueue {
public:
    // The current engine's queue (made on the main thread on first use, gone with the engine);
    // the sender's threads hold it through their context.
    static EventQueue& Shared();

    void Enqueue(EventItem&& item);
    void Enqueue(const EventItem& item) { Enqueue(EventItem(item)); }
    void EnqueueAll(std::vector<EventItem> items);  // at the tail, in order
    std::optional<EventItem> TryDequeue();
    // Every queued event, in order and in pages of pageSize (at least 1), under one lock.
    std::vector<std::vector<EventItem>> DequeuePages(size_t pageSize);
    size_t Count() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<EventItem> items_;
};

}  // namespace backend
