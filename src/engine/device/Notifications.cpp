/*
 * Keeps scheduled notifications in memory until the wall clock reaches their fire time, then moves
 * them to a delivered record and tells the listeners. A channel must be registered before a
 * notification naming it can be scheduled. Nothing here runs on its own: due notifications are
 * delivered only when deliverDue() is called, which compares fireTime with the local wall time.
 */
#include "engine/device/Notifications.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Ids break ties, so notifications with equal fire times still come in a fixed order.
bool earlier(const Notification& a, const Notification& b) {
    return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
}
}  // namespace

Notifications& Notifications::get() { return Engine::current().service<Notifications>(); }

void Notifications::registerChannel(NotificationChannel channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) *it = std::move(channel);
    else channels_.push_back(std::move(channel));
}

// The pointer goes into channels_, so registering another channel can invalidate it.
const NotificationChannel* Notifications::channel(const std::string& id) const {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == id; });
    return it == channels_.end() ? nullptr : &*it;
}

bool Notifications::schedule(Notification n) {
    if (!available_) return false;
    if (!channel(n.channel)) {
        logWarning("Notifications: channel '" + n.channel + "' is not registered; notification " +
                   std::to_string(n.id) + " not scheduled");
        return false;
    }
    cancel(n.id);
    pending_.push_back(std::move(n));
    return true;
}

bool Notifications::cancel(int id) {
    auto it = std::remove_if(pending_.begin(), pending_.end(), [id](const auto& n) { return n.id == id; });
    bool found = it != pending_.end();
    pending_.erase(it, pending_.end());
    return found;
}

void Notifications::cancelAll() {
    pending_.clear();
    ++cancelAllCount_;
}

std::vector<Notification> Notifications::pending() const {
    auto out = pending_;
    std::sort(out.begin(), out.end(), earlier);
    return out;
}

const Notification* Notifications::findPending(int id) const {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const auto& n) { return n.id == id; });
    return it == pending_.end() ? nullptr : &*it;
}

size_t Notifications::deliverDue() {
    const SystemTime now = engine_.wallClock().localNow();
    std::vector<Notification> due;
    // Those still to come move to the front and the due ones to the back: at now = 10, fire times
    // 12, 10, 15, 9 become 12, 15 | 10, 9, and the sort below delivers 9, then 10.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [now](const auto& n) { return n.fireTime > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(), earlier);
    // The due ones have already left pending_, so a listener may schedule or cancel without
    // disturbing this loop.
    for (const auto& n : due) {
        delivered_.push_back(n);
        deliveredTo_.emitGuarded([this](auto& call) { engine_.guard(nullptr, "notification listener", call); }, n);
    }
    return due.size();
}

Connection Notifications::addDeliveredListener(std::function<void(const Notification&)> fn) {
    return deliveredTo_.connect(std::move(fn));
}

}  // namespace engine
