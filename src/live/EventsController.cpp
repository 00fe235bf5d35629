/*
 * Keeps the saved progress list of timed events sorted into running and expired ids, and hands
 * those ids to the event implementations found on its child objects. InitializeEventController
 * comes first: it stores a pointer to the caller's list, which the lookups, AddEvent and
 * RebuildLists then work on. The lobby and level-start passes walk the id lists and offer each id
 * to the collected implementations. Changes made during a lobby pass reach the lists through a
 * delayed rebuild, and RemoveEvent also works after a delay. Sharing is separate: it holds one
 * callback until the platform answers.
 */
#include "live/EventsController.h"

#include <algorithm>
#include <filesystem>

#include "data/bus/MessageManager.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Paths.h"
#include "engine/device/ScreenCapture.h"
#include "engine/device/Share.h"
#include "live/IEventController.h"
#include "live/LiveScreenHost.h"

namespace game {

// Looks at the components of direct children, not deeper descendants. The pointers are borrowed
// from those children, so the list must be collected again if children are replaced.
void EventsController::collectControllers() {
    eventControllers_.clear();
    auto& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i)
        for (const auto& component : self.child(i).components())
            if (auto* event = dynamic_cast<IEventController*>(component.get())) eventControllers_.push_back(event);
}

// Keeps the address of savedProgresses, so that vector must outlive this object's use of it. The
// pointer is set first because RebuildLists reads it, and the lists are filled before the children
// are enabled. The delayed rebuild then picks up events added or finished in the meantime.
void EventsController::InitializeEventController(std::vector<EventProgress>& savedProgresses) {
    progresses_ = &savedProgresses;
    RebuildLists();
    tasks_.push_back(ConfirmActiveEvents());
    auto& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i) self.child(i).setActive(true);
    collectControllers();
}

EventProgress* EventsController::GetEventProgressById(int id) const {
    if (!progresses_) return nullptr;
    auto it = std::find_if(progresses_->begin(), progresses_->end(), [id](const EventProgress& p) { return p.id == id; });
    return it == progresses_->end() ? nullptr : &*it;
}

// The end moment itself is already too late: with firstSpawn 1000 and lifeTime 600 the answer is
// true at 1599 and false at 1600. isDone plays no part here.
bool EventsController::HasTime(int id) const {
    const auto* p = GetEventProgressById(id);
    return p && Utils::Now() < p->firstSpawn + p->lifeTime;
}

// Requires InitializeEventController to have run. The push may reallocate the vector, so
// references returned earlier and pointers from GetEventProgressById must not be kept across this
// call. The new id joins the active list at the next rebuild, not here.
EventProgress& EventsController::AddEvent(const EventProgress& progress) {
    progresses_->push_back(progress);
    return progresses_->back();
}

engine::Task<void> EventsController::ConfirmActiveEvents() {
    // The registry may be destroyed during the wait, so it is reached again through a weak
    // reference.
    engine::Weak<EventsController> self(this);
    co_await engine::delay(kConfirmDelayMs);
    if (auto* events = self.get()) events->RebuildLists();
}

void EventsController::RebuildLists() {
    activeEvents_.clear();
    outdateEvents_.clear();
    if (!progresses_) return;
    const double now = Utils::Now();
    std::vector<const EventProgress*> running, over;
    for (const auto& p : *progresses_) {
        // A finished event belongs to neither list, even if its lifetime has not run out.
        if (p.isDone) continue;
        (now < p.firstSpawn + p.lifeTime ? running : over).push_back(&p);
    }
    // Both lists run from the earliest start to the latest; the stable sort keeps the saved order
    // for events with equal starts.
    auto byStart = [](const EventProgress* a, const EventProgress* b) { return a->firstSpawn < b->firstSpawn; };
    std::stable_sort(running.begin(), running.end(), byStart);
    std::stable_sort(over.begin(), over.end(), byStart);
    for (const auto* p : running) activeEvents_.push_back(p->id);
    for (const auto* p : over) outdateEvents_.push_back(p->id);
}

void EventsController::InitEvents() {
    if (eventControllers_.empty()) collectControllers();
    for (auto* event : eventControllers_) event->InitEvent();
}

void EventsController::SilentSpawn(int lobbyHotel) {
    if (eventControllers_.empty()) collectControllers();
    // Working on copies keeps the loops valid if an implementation changes the registry's lists
    // while it is being called.
    const auto controllers = eventControllers_;
    for (auto* event : controllers) event->SilentSpawnNotification();
    const auto outdated = outdateEvents_, active = activeEvents_;  // the lists as they were before the pass
    constexpr int kHotelModulo = 100;
    // The last two digits of an id name its hotel: 1203 % 100 is 3, so that expired event is
    // handled when lobbyHotel is 3 and otherwise stays for another visit. Active events below are
    // not filtered by hotel.
    for (int id : outdated)
        if (id % kHotelModulo == lobbyHotel)
            for (auto* event : controllers) event->SilentSpawn(id);
    for (int id : active)
        for (auto* event : controllers) event->SilentSpawn(id);
    tasks_.push_back(ConfirmActiveEvents());
}

void EventsController::SilentSpawn() {
    auto* host = LiveScreenHost::Find();
    // With no host in the loaded scenes the pass runs for hotel 0.
    SilentSpawn(host ? host->LobbyHotel() : 0);
}

void EventsController::GameplaySpawn() {
    if (eventControllers_.empty()) collectControllers();
    const auto active = activeEvents_;
    for (int id : active)
        for (auto* event : eventControllers_) event->GameplaySpawn(id);
}

// The saved progress is left alone, so a later RebuildLists lists the id again unless its isDone
// is set.
void EventsController::RemoveEvent(int id) { tasks_.push_back(removeLater(id)); }

engine::Task<void> EventsController::removeLater(int id) {
    engine::Weak<EventsController> self(this);
    co_await engine::delay(kRemoveDelayMs);
    auto* events = self.get();
    if (!events) co_return;
    for (auto* list : {&events->activeEvents_, &events->outdateEvents_}) list->erase(std::remove(list->begin(), list->end(), id), list->end());
}

void EventsController::onEnable() {
    // Without a bus listening_ stays false, so the next enable tries again; once subscribed, a
    // repeated enable adds no second subscription.
    if (auto* bus = MessageManager::TryInstance(); bus && !listening_) {
        messages_.Add(*bus, ZubMessageType::OnGameStart, *this);
        listening_ = true;
    }
}

void EventsController::onDisable() {
    messages_.Clear();
    listening_ = false;
}

// The message is not inspected, because OnGameStart is the one type subscribed to.
void EventsController::Handle(const Message&) { GameplaySpawn(); }

void EventsController::ShareToFacebook(const std::string& subject, const std::string& text, const std::string& link,
                                       bool captureScreen, std::function<void()> onShared) {
    // There is a single callback slot: a second call before the first result replaces the earlier
    // onShared.
    onShareSuccess = std::move(onShared);
    startRoutine(shareCoroutine(subject, text, link, captureScreen));
}

// The strings are taken by value because the routine goes on after the caller's references may
// have ended.
engine::Routine EventsController::shareCoroutine(std::string subject, std::string text, std::string link,
                                                 bool captureScreen) {
    co_await engine::endOfFrame();
    engine::ShareRequest request{subject, text, link, {}};
    if (captureScreen) {
        const auto path = (std::filesystem::path(engine::Paths::get().cacheDir()) / kShareImage).string();
        // A failed capture leaves imagePath empty and the share goes ahead with the text and link.
        if (engine::ScreenCapture::get().captureTo(path)) request.imagePath = path;
        else engine::logWarning("EventsController: the screen capture could not be written to " + path);
    }
    engine::Weak<EventsController> self(this);
    engine::Share::get().share(std::move(request), [self](engine::ShareResult result) {
        auto* events = self.get();
        if (!events) return;
        // The slot is emptied before the callback runs, so a callback that starts another share
        // can fill it without being wiped. A failed share drops the callback too.
        auto callback = std::move(events->onShareSuccess);
        events->onShareSuccess = nullptr;
        if (result == engine::ShareResult::Shared) {
            if (callback) callback();
        } else {
            engine::log(std::string("Failed to share. Result: ") + engine::shareResultName(result));
        }
    });
}

}  // namespace game
