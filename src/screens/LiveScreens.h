#pragma once

#include "engine/Component.h"
#include "live/LiveScreenHost.h"

namespace game {

// The hotel scene's screens for the live features: their popups go on the panel layer, the bar is
// the currency bar, reward boxes list a pack's contents.
class LiveScreens : public engine::Component, public LiveScreenHost {
public:
    static constexpr const char* kNoticePrefix = "Notice_";

    engine::GameObject& PopupLayer() override;
    void ChangeBarState(const std::string& state, bool saveToStack) override;
    void ReturnBarState() override;
    int LobbyHotel() const override;
    std::shared_ptr<LevelData> LobbyPassedLevel() const override;
    void PressPlay() override;
    void UpdateReputationButton(bool isBeforePropReaching) override;
    void AddRewardBox(engine::GameObject& box, int packId, std::function<const std::vector<Pack>*()> rewards) override;
    void ShowNotice(const std::string& name, const std::string& text) override;
    void RedressAssistants() override;
};

}  // namespace game
