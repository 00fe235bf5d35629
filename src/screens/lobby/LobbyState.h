#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "screens/lobby/FeatureType.h"
#include "screens/lobby/LobbyPopupHooks.h"
#include "screens/ScreenState.h"

namespace engine {
class Fsm;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct LevelData;

// The home screen of a hotel scene: the hotel's level to play and Play, the side buttons and their
// feature gates, the event figures. Each entry catches up the energy earned while the game was
// closed, refreshes the buttons and starts the popup sequence.
//
// Later features plug in through the hooks below; a feature whose screen is not built leaves its
// button greyed.
class LobbyState : public ScreenState, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr const char* kBarState = "CoinGemEnergyState";
    static constexpr const char* kMusic = "lobby_music";
    static constexpr int kPlayAtOnceBelow = 4;  // levels passed below which Play starts the level at once
    static constexpr int kFreeGemAfter = 4;
    static constexpr int kArrowsAbove = 2;  // active buttons of a column above which it scrolls
    static constexpr int kHeartInterval = 1800;
    static constexpr int kEnergyNotification = 1;
    static constexpr int kNoEvent = 1073741823;
    static constexpr int kEventBase = 300000;
    static constexpr double kFreezeGuardSeconds = 1.2;
    static constexpr float kHomeMessageDelay = 1;
    static constexpr double kFogLeadMs = 100, kFogMs = 667, kDressRoomTrackMs = 800;
    static constexpr float kPlayPanelMessageDelay = 0.25f;

    // The hotel the active scene shows: the number after the first "_" of its name, else the
    // current level's hotel.
    static int WorldIndex();
    // Energy catch-up: hearts and unlimited time earned since their stamps, and notification 1.
    static void CalculateHeart();

    static LobbyState& Build(engine::GameObject& state);

    // Scene references.
    engine::Weak<engine::GameObject> blockRayCast, fog, newVerNoti, reputationNotiWorld;
    engine::Weak<engine::GameObject> switchWorldBtn, switchDressRoomBtn, switchDressRoomIcon, missionIcon, marketIcon;
    engine::Weak<engine::GameObject> subscribeBtn, freeGemBtn, upgradeBtn, shopBtn, settingBtn, vipIcon;
    engine::Weak<engine::GameObject> reputationBtn, reputationNotiBtn;
    engine::Weak<engine::GameObject> leftSideContent, rightSideContent, leftSideArrowUp, leftSideArrowDown, leftSideBg;
    engine::Weak<engine::GameObject> rightSideArrowUp, rightSideArrowDown, rightSideBg;
    engine::Weak<engine::GameObject> leftSideBtns, rightSideBtns, topSideBtns, botSideBtns;
    engine::Weak<engine::GameObject> handTut;
    engine::Weak<engine::ui::Text> levelText, textLevelUnlockMap, textLevelUnlockDressRoom, textTimeMarket;
    engine::Weak<engine::ui::Image> playBtn;
    std::vector<std::string> playIcons{"play_easy", "play_normal", "play_hard", "play_super_hard"};
    std::vector<std::string> rewardSprite{"reward_0", "reward_1", "reward_2"};
    std::string musicClip = kMusic;
    std::string suggestPlayTut = "SuggestPlayTut";
    float inactiveTimeStamp = 0;
    std::shared_ptr<LevelData> LatestPassLevel;
    bool leftScrolls = false, rightScrolls = false;

    // Hooks of later features.
    LobbyPopupHooks popupHooks;  // what the popup sequence calls of the live features
    std::function<bool()> hasNewerVersion;
    std::function<void(FeatureType)> initLockPanel;  // fills "LockFeatureState" after the switch
    std::function<void(LobbyState&)> progressOffers;  // the progress-offer buttons of the right column
    struct ReputationEvent {
        int maxMileStone = 0;
        std::function<int()> levelUntilUnlockEvent;
        std::function<void()> openMain, openNotice;
    };
    ReputationEvent reputation;

    // Buttons.
    void OnClickPlay();
    void OnClickUpgrade();
    void OnClickShop();
    void OnClickSubscribe();
    void OnClickSetting();
    void OnClickFreeGem();
    void OnClickChangeWorld();
    void OnClickDailyMission();
    void OnClickMarket();
    void OnClickChangeCharacter();
    void OnClickVIP();
    void OnClickReputationEvent();
    void OnClickReputationNoti();
    void OnCloseAllSubState();
    void OnClickLogBtn() {}
    void CheckForSubscription() {}

    // The post-level popup sequence: one step every 1/30 s of real time; it stops when the lobby hides.
    engine::Routine SpawnPopupOnMenu();

    // Operations for other screens.
    void SetUIActive(bool isActive);
    void UpdatePlayButtonImage(bool isActive);
    void UpdateReputationButton(bool isBeforePropReaching);
    void UpdateReputationNotiButton(bool isBeforePropReaching);
    void SetNotiMap();
    void ChangeStateWithFogEffect(const std::string& subState);
    void ChangeWorldWithDelay(int index);
    void LoadSceneHotel();
    static bool IsHotelReady(int hotelId);
    void CheckForInactive(int initStamp);
    bool IsBlocked() const;
    bool PlayEnabled() const { return playEnabled_; }

    void Handle(const Message& message) override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    engine::Routine freezeGuard();
    engine::Routine arrows();
    engine::Routine featureLooks();
    engine::Routine zoomOutOnce();
    engine::Routine eventCountDown(engine::Weak<engine::ui::Text> label, int eventId);
    engine::Routine suggestion(int initStamp);
    engine::Task<void> fogTransition(std::string subState, bool toChildZero);
    engine::Task<void> dressRoomFollowUp();
    void setUserProperties();
    void updateVipButton();
    void refreshButtons();
    void setBlocked(bool blocked);
    void openSub(const char* state);
    void openLockPanel(FeatureType feature);
    bool canOpen(const char* machine, const char* state) const;
    void setActive(const engine::Weak<engine::GameObject>& object, bool active);
    void setText(const engine::Weak<engine::ui::Text>& label, const std::string& text);
    int passedLevels() const;

    bool playEnabled_ = true;
    bool blocked_ = false;
    bool fogBusy_ = false;
    bool subscribed_ = false;
    bool zoomed_ = false;
    engine::RoutineHandle countDown_;
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
