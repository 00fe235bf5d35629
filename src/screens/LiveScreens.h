#pragma once

#include "engine/Component.h"
#include "live/LiveScreenHost.h"

namespace game {

// The hotel scene's screens for the live features: their popups go on the panel layer, the bar is
// the currency bar, rewards open the reward panel.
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
    long long RecordGrant(const Pack& pack) override;
    void SpawnReward(const Pack& pack, bool shouldPlayReward, std::function<void()> onClose, bool shouldClaim,
                     bool canShowAds, const std::string& adsName, int skin, long long recorded) override;
    void AddRewardBox(engine::GameObject& box, int packId, std::function<const std::vector<Pack>*()> rewards) override;
    void ShowNotice(const std::string& name, const std::string& text) override;
    void RedressAssistants() override;
};

}  // namespace game
