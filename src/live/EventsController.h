#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/bus/MessageManager.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Task.h"

namespace game {

class IEventController;

// The registry of timed events: their saved progress, which of them run and which ran out, the
// calls to every event implementation (its children) at the lobby, at a level's start and after
// the load, and the share sheet of the events' result screens.
class EventsController : public engine::Singleton<EventsController>, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr double kConfirmDelayMs = 34;
    static constexpr double kRemoveDelayMs = 100;
    static constexpr const char* kShareImage = "sharedImg.png";

    std::function<void()> onShareSuccess;

    // Adopts the saved list itself (no copy), sorts out the active events, then enables every
    // child object of the registry.
    void InitializeEventController(std::vector<EventProgress>& savedProgresses);

    EventProgress* GetEventProgressById(int id) const;
    // Now is before the end of that event's lifetime; false when there is no such event.
    bool HasTime(int id) const;
    // After 34 ms, rebuilds the lists of active and outdated events.
    engine::Task<void> ConfirmActiveEvents();
    // Rebuilds them now.
    void RebuildLists();
    // Adds a new event's progress to the saved list (the caller saves).
    EventProgress& AddEvent(const EventProgress& progress);

    void InitEvents();
    // The lobby pass: notices, the outdated events of the lobby's hotel, the active ones.
    void SilentSpawn(int lobbyHotel);
    void SilentSpawn();  // for the hotel the lobby shows
    void GameplaySpawn();
    // After 100 ms, every occurrence of the id leaves both lists.
    void RemoveEvent(int id);
    // The share sheet with the subject, text and link, and a capture of the screen when asked;
    // onShared runs only when the content was shared.
    void ShareToFacebook(const std::string& subject, const std::string& text, const std::string& link,
                         bool captureScreen, std::function<void()> onShared);

    bool IsInitialized() const { return progresses_ != nullptr; }
    const std::vector<int>& ActiveEvents() const { return activeEvents_; }
    const std::vector<int>& OutdatedEvents() const { return outdateEvents_; }

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDisable() override;

private:
    void collectControllers();
    engine::Routine shareCoroutine(std::string subject, std::string text, std::string link, bool captureScreen);
    engine::Task<void> removeLater(int id);

    std::vector<EventProgress>* progresses_ = nullptr;
    std::vector<int> activeEvents_;
    std::vector<int> outdateEvents_;
    std::vector<IEventController*> eventControllers_;
    bool listening_ = false;
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
