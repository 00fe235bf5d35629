#include "live/EventsController.h"

#include <algorithm>
#include <stdexcept>

#include "data/Utils.h"
#include "engine/GameObject.h"

namespace game {

void EventsController::InitializeEventController(std::vector<EventProgress>& savedProgresses) {
    progresses_ = &savedProgresses;
    rebuildLists();
    auto& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i) self.child(i).setActive(true);
}

EventProgress* EventsController::GetEventProgressById(int id) const {
    if (!progresses_) return nullptr;
    auto it = std::find_if(progresses_->begin(), progresses_->end(), [id](const EventProgress& p) { return p.id == id; });
    return it == progresses_->end() ? nullptr : &*it;
}

bool EventsController::HasTime(int id) const {
    const auto* p = GetEventProgressById(id);
    if (!p) throw std::out_of_range("no progress of event " + std::to_string(id));
    return Utils::Now() < p->firstSpawn + p->lifeTime;
}

engine::Task<void> EventsController::ConfirmActiveEvents() {
    engine::Weak<EventsController> self(this);
    co_await engine::delay(34);
    if (auto* events = self.get()) events->rebuildLists();
}

void EventsController::rebuildLists() {
    active_.clear();
    outdated_.clear();
    if (!progresses_) return;
    double now = Utils::Now();
    for (auto& p : *progresses_) {
        if (p.isDone) continue;
        (now < p.firstSpawn + p.lifeTime ? active_ : outdated_).push_back(&p);
    }
    auto byStart = [](const EventProgress* a, const EventProgress* b) { return a->firstSpawn < b->firstSpawn; };
    std::stable_sort(active_.begin(), active_.end(), byStart);
    std::stable_sort(outdated_.begin(), outdated_.end(), byStart);
}

}  // namespace game
