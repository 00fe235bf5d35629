#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/Pack.h"

namespace engine {
class GameObject;
}

namespace game {

struct LevelData;

// The hotel scene's screens as the live features see them: where their popups go, the currency
// bar, the lobby and the reward boxes. A screens component implements it; the features find it in
// the loaded scenes, so they know nothing of the screens above them. Without one (a scene with no
// screens) popups go to the scene's root.
class LiveScreenHost {
public:
    virtual ~LiveScreenHost() = default;

    // The host of the loaded scenes, or null.
    static LiveScreenHost* Find();

    // The object popups are made under (drawn over the screens, newest on top).
    virtual engine::GameObject& PopupLayer() = 0;
    virtual void ChangeBarState(const std::string& state, bool saveToStack) = 0;
    virtual void ReturnBarState() = 0;
    // The hotel the lobby shows.
    virtual int LobbyHotel() const = 0;
    // The level the lobby was entered after winning, kept for its whole showing; null otherwise.
    virtual std::shared_ptr<LevelData> LobbyPassedLevel() const = 0;
    // The lobby's Play button action.
    virtual void PressPlay() = 0;
    virtual void UpdateReputationButton(bool isBeforePropReaching) = 0;
    // Makes `box` the reward list of pack `packId` of `rewards` (the tiles of that pack's contents).
    virtual void AddRewardBox(engine::GameObject& box, int packId, std::function<const std::vector<Pack>*()> rewards) = 0;
    // A simple notice popup with a text and an Ok button.
    virtual void ShowNotice(const std::string& name, const std::string& text) = 0;
    // Every assistant of the scene puts on its selected look again.
    virtual void RedressAssistants() = 0;
};

// The popup layer of the host, else a new root object of the active scene.
engine::GameObject& PopupParentObject();

}  // namespace game
