/*
 * Builds the lobby's object tree and drives it from showing to hiding: energy catch-up, button
 * states, event progress and moves to other screens or hotels. Build ties clicks to the OnClick
 * methods; OnShow refreshes the widgets from the data controllers and starts routines that wait or
 * poll. Two flags, blocked_ and fogBusy_, hold taps off, and setBlocked passes a change of either
 * on to the blocker object and the buttons. OnShow blocks the lobby, then a delayed home message
 * or freezeGuard releases it. OnHide stops the routines, so each must be able to start afresh.
 */
#include "screens/lobby/LobbyState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "data/AudioController.h"
#include "data/CountDownText.h"
#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/OneTimeIds.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/scenes/SceneController.h"
#include "data/UpgradeDelivery.h"
#include "data/Utils.h"
#include "data/VipGate.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/EventsController.h"
#include "live/PushNotificationController.h"
#include "platform/firebase/Analytics.h"
#include "screens/ButtonEffect.h"
#include "screens/panels/CurrencyState.h"
#include "screens/daily/DailyRewardController.h"
#include "screens/lobby/LobbyEffect.h"
#include "screens/lobby/LobbyPopupSequence.h"
#include "screens/lobby/LockFeaturePanel.h"
#include "screens/panels/RewardPanel.h"
#include "screens/ScreenMachines.h"
#include "screens/upgrade/UpgradePanelState.h"
#include "services/analytics/APIController.h"
#include "services/accounts/FirebaseServiceController.h"
#include "simulation/visuals/CameraZoomController.h"
#include "simulation/GameController.h"

namespace game {

namespace {

// Indexed by level id minus kFirstFunnelLevel: level 2 takes entry 0 and level 10 entry 8. The
// list and the two bounds below must change together, or OnClickPlay reads past the end.
constexpr FunnelType kStartFunnel[] = {FunnelType::start_lv2, FunnelType::start_lv3, FunnelType::start_lv4,
                                       FunnelType::start_lv5, FunnelType::start_lv6, FunnelType::start_lv7,
                                       FunnelType::start_lv8, FunnelType::start_lv9, FunnelType::start_lv10};
constexpr int kFirstFunnelLevel = 2, kLastFunnelLevel = 10;
// Seconds of real time: the wait before the first arrow check, the gap between checks, and the
// wait before featureLooks dresses the buttons.
constexpr double kArrowFirstWait = 0.1, kArrowPoll = 0.25, kLooksWait = 0.5;
// The play suggestion is for players with 3 to 5 passed levels, both ends included; the extra 2
// seconds are added to the idle time the caller asks for.
constexpr int kSuggestFrom = 3, kSuggestTo = 5, kSuggestExtra = 2;
constexpr int kMapMarkBelowLevel = 13;
constexpr int kEventUnit = 5;  // progress units of one milestone
// The notice counts from 0 to 9 out of 10 levels; at 10 UpdateReputationNotiButton hides it.
constexpr int kNoticeSpan = 10;
constexpr float kMostDays = 1e6f;  // days of play reported at most, either way: an edited stamp reads no wider

// Whole seconds from `stamp` to `now`, 0 for a stamp after now, held within int.
int secondsSince(double stamp, double now) {
    // Held within range while still a double, since converting a double too large for int is
    // undefined behaviour.
    return static_cast<int>(std::clamp(now - stamp, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}
// Positions in the name lists given to ButtonEffect in Build, such as "normal", "pressed", "grey".
// Reordering those lists would make a locked button show the wrong look.
constexpr size_t kNormalMaterial = 0, kGreyMaterial = 2;
constexpr const char* kGemBlankState = "GemBlankState";
constexpr const char* kNotiTitle = "noti_tittle_3";
constexpr const char* kNotiBody = "noti_des_3";

// Looked up afresh at each call and null while no ScreenMachines exists, so callers test the
// result before switching.
engine::Fsm* subMachine() {
    auto* m = engine::Engine::current().findObjectOfType<ScreenMachines>();
    return m ? &m->Sub() : nullptr;
}

// Names are compared by content, not by pointer. A name that is neither the second sub machine's
// nor the main one's gets the sub machine, so a misspelt name is not reported.
engine::Fsm* machineNamed(const char* name) {
    auto* m = engine::Engine::current().findObjectOfType<ScreenMachines>();
    if (!m) return nullptr;
    if (std::string(name) == screens::kSub2Machine) return &m->Sub2();
    if (std::string(name) == screens::kMainMachine) return &m->Main();
    return &m->Sub();
}

engine::GameObject& addButton(engine::GameObject& parent, const char* name, std::function<void()> fn) {
    auto& o = parent.createChild(name);
    o.addComponent<engine::ui::Image>();
    o.addComponent<engine::ui::Button>().addClickListener(std::move(fn));
    return o;
}

// Counts the children whose own active flag is set; a missing content object counts as 0.
int activeChildren(const engine::GameObject* content) {
    int n = 0;
    if (content)
        for (size_t i = 0; i < content->childCount(); ++i) n += content->child(i).activeSelf() ? 1 : 0;
    return n;
}

}  // namespace

// ---- the hotel shown and the energy catch-up

int LobbyState::WorldIndex() {
    // The hotel number is the part of the scene name between its first and second underscore, or
    // up to the end without a second: "Hotel_3_Day" and "Hotel_3" both give 3. The whole part must
    // be a number, so "Hotel_3b" is refused. Then the current level's chapter is used, and 1 if
    // there is no current level.
    if (auto* scene = engine::Engine::current().activeScene()) {
        const auto& name = scene->name();
        const auto first = name.find('_');
        if (first != std::string::npos) {
            const auto end = name.find('_', first + 1);
            const auto part = name.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
            int value = 0;
            auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            if (ec == std::errc() && ptr == part.data() + part.size() && !part.empty()) return value;
        }
    }
    auto* levels = LevelDataController::TryInstance();
    return levels && levels->currentLevel ? levels->currentLevel->chapter : 1;
}

// Adds the hearts earned since the saved stamp, takes the elapsed time off unlimited energy, and
// plans the notice for when energy will be full. It does nothing until the game data is loaded.
void LobbyState::CalculateHeart() {
    auto* data = DataController::Required("LobbyState");
    if (!data || !data->HasGameData()) return;
    auto& d = data->gameData();
    const double now = Utils::Now();
    // Held before the cast (a stamp from an edited file may be any number): past a full refill
    // either way counts the same.
    constexpr double kMostIntervals = DataController::MAX_ENERGY + 1;
    // The cast below drops the fraction toward zero: 2.7 intervals add 2 hearts, and a clock set
    // back by half an interval gives 0, which leaves the stamp alone. From one whole interval
    // back, n is negative and hearts are taken away.
    const double intervals = std::clamp((now - d.heartTimeStamp) / kHeartInterval, -kMostIntervals, kMostIntervals);
    const int n = std::min(static_cast<int>(intervals), DataController::MAX_ENERGY);
    data->SetHeart(d.heart + n);
    // A clock set back counts once: from now on the intervals run from the present.
    if (n < 0) {
        d.heartTimeStamp = now;
        data->SaveData();
    }
    // A stamp later than now counts as 0 seconds, so a clock set back cannot lengthen the
    // unlimited time.
    const int since = secondsSince(d.unlimitedHeartTimeStamp, now);
    data->SetUnlimitedHeartDuration(d.unlimitedHeartDuration - since);
    const int hearts = data->Heart();
    if (hearts >= DataController::MAX_ENERGY) return;
    auto* push = PushNotificationController::Required("LobbyState");
    if (!push) return;
    auto& loc = engine::Localization::get();
    // Each missing heart puts the notice one interval further ahead: with 3 missing, it is due
    // three intervals from now.
    const auto at = engine::Engine::current().wallClock().localNow() +
                    std::chrono::seconds((DataController::MAX_ENERGY - hearts) * kHeartInterval);
    // Cancelled under the same id before sending, so that showing the lobby again replaces the
    // planned notice instead of adding a second one.
    push->CancelNotification(kEnergyNotification);
    push->SendNotification(loc.text(kNotiTitle), loc.text(kNotiBody), at, 1, false, kEnergyNotification,
                           PushNotificationController::kNewsChannel, "icon_small", "icon_big");
}

// ---- building

LobbyState& LobbyState::Build(engine::GameObject& state) {
    // This guard lives until Build returns, so it spans both the adding of the components and the
    // filling of the fields they work with.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<LobbyState>();
    state.addComponent<LobbyPopupSequence>();
    state.addComponent<LobbyEffect>();
    self.popupHooks.shouldOpenDailyReward = [] { return DailyRewardController::ShouldOpenDailyReward(); };
    self.popupHooks.spawnDailyReward = [] { DailyRewardController::Spawn(); };
    // Click handlers keep only a weak reference to the lobby, so a click that comes after the
    // lobby is gone does nothing.
    engine::Weak<LobbyState> weak(self);
    auto on = [weak](void (LobbyState::*fn)()) {
        return [weak, fn] { if (auto* s = weak.get()) (s->*fn)(); };
    };
    auto text = [](engine::GameObject& parent, const char* name) {
        return engine::Weak<engine::ui::Text>(parent.createChild(name).addComponent<engine::ui::Text>());
    };
    self.levelText = text(state, "LevelText");
    auto& play = addButton(state, "PlayButton", on(&LobbyState::OnClickPlay));
    play.addComponent<ButtonEffect>(std::vector<std::string>{"play", "play_pressed", "play_grey"});
    self.playBtn = *play.getComponent<engine::ui::Image>();

    // Makes one side column, stores its parts in the five references and returns the content
    // object that takes the buttons. Arrows and background stand beside the content, not in it,
    // because arrows() counts the content's children to decide whether the column scrolls.
    auto column = [&](const char* name, engine::Weak<engine::GameObject>& root, engine::Weak<engine::GameObject>& content,
                      engine::Weak<engine::GameObject>& up, engine::Weak<engine::GameObject>& down,
                      engine::Weak<engine::GameObject>& bg) {
        auto& o = state.createChild(name);
        o.addComponent<engine::Animator>();
        root = o;
        content = o.createChild("Content");
        up = o.createChild("ArrowUp");
        down = o.createChild("ArrowDown");
        bg = o.createChild("Bg");
        return content.get();
    };
    auto* left = column("LeftSide", self.leftSideBtns, self.leftSideContent, self.leftSideArrowUp, self.leftSideArrowDown,
                        self.leftSideBg);
    auto* right = column("RightSide", self.rightSideBtns, self.rightSideContent, self.rightSideArrowUp,
                         self.rightSideArrowDown, self.rightSideBg);
    self.upgradeBtn = addButton(*left, "UpgradeButton", on(&LobbyState::OnClickUpgrade));
    self.freeGemBtn = addButton(*left, "FreeGemButton", on(&LobbyState::OnClickFreeGem));
    self.subscribeBtn = addButton(*left, "SubscribeButton", on(&LobbyState::OnClickSubscribe));
    self.vipIcon = addButton(*right, "VipButton", on(&LobbyState::OnClickVIP));
    auto& event = addButton(*right, "ReputationButton", on(&LobbyState::OnClickReputationEvent));
    // UpdateReputationButton finds these children by name and uses their components without a null
    // check, so the names and component types here must match what it asks for.
    for (const char* child : {"ProgressNumber", "Countdown"}) event.createChild(child).addComponent<engine::ui::Text>();
    event.createChild("ProgressFill").addComponent<engine::ui::Image>();
    event.createChild("Reward").addComponent<engine::ui::Image>();
    self.reputationBtn = event;
    auto& notice = addButton(*right, "ReputationNotiButton", on(&LobbyState::OnClickReputationNoti));
    // The same tie holds between these two children and UpdateReputationNotiButton.
    notice.createChild("ProgressNumber").addComponent<engine::ui::Text>();
    notice.createChild("ProgressFill").addComponent<engine::ui::Image>();
    self.reputationNotiBtn = notice;

    auto& top = state.createChild("TopSide");
    top.addComponent<engine::Animator>();
    self.topSideBtns = top;
    self.settingBtn = addButton(top, "SettingButton", on(&LobbyState::OnClickSetting));
    self.shopBtn = addButton(top, "ShopButton", on(&LobbyState::OnClickShop));
    // The mark sits under its own parent so that two switches stay apart: OnShow sets the mark by
    // whether a newer version exists, while SetUIActive shows or hides the parent.
    self.newVerNoti = top.createChild("NewVersion").createChild("NewVerNoti");

    auto& bottom = state.createChild("BotSide");
    bottom.addComponent<engine::Animator>();
    self.botSideBtns = bottom;
    auto& map = addButton(bottom, "MapButton", on(&LobbyState::OnClickChangeWorld));
    map.addComponent<ButtonEffect>(std::vector<std::string>{"normal", "pressed", "grey"});
    // featureLooks finds this label by name and swaps it with the unlock text: the name shows
    // while the feature is open, the text while it is locked.
    map.createChild("txtName").addComponent<engine::ui::Text>("Map");
    self.textLevelUnlockMap = text(map, "MapUnlock");
    self.reputationNotiWorld = map.createChild("Noti");
    self.switchWorldBtn = map;
    auto& dress = addButton(bottom, "DressRoomButton", on(&LobbyState::OnClickChangeCharacter));
    dress.addComponent<ButtonEffect>(std::vector<std::string>{"normal", "pressed", "grey"});
    dress.createChild("txtName").addComponent<engine::ui::Text>("Dress Room");
    self.textLevelUnlockDressRoom = text(dress, "DressRoomUnlock");
    // Kept apart from the button because featureLooks also gives this picture the button's grey or
    // normal material.
    self.switchDressRoomIcon = dress.createChild("Icon");
    self.switchDressRoomIcon.get()->addComponent<engine::ui::Image>();
    self.switchDressRoomBtn = dress;
    self.missionIcon = addButton(bottom, "DailyMissionButton", on(&LobbyState::OnClickDailyMission));
    self.marketIcon = addButton(bottom, "MarketButton", on(&LobbyState::OnClickMarket));

    auto& block = state.createChild("BlockRayCast");
    block.setActive(false);
    self.blockRayCast = block;
    auto& fog = state.createChild("Fog");
    fog.addComponent<engine::Animator>();
    fog.setActive(false);
    self.fog = fog;
    return self;
}

// ---- lifecycle

void LobbyState::start() { startRoutine(zoomOutOnce()); }

// Zooms the camera out once in the life of this component. The flag is set before the wait, so a
// second run started in the same frame ends at once.
engine::Routine LobbyState::zoomOutOnce() {
    if (zoomed_) co_return;
    zoomed_ = true;
    co_await engine::nextFrame();
    if (auto* zoom = CameraZoomController::TryInstance()) zoom->ZoomOut(1);
}

void LobbyState::OnShow() {
    auto* bus = MessageManager::TryInstance();
    // The flag keeps a second OnShow without an OnHide between from registering the lobby twice
    // for the same messages.
    if (bus && !subscribed_) {
        messages_.Add(*bus, ZubMessageType::OnBuyIAP, *this);
        messages_.Add(*bus, ZubMessageType::OnGoToHomeScreen, *this);
        subscribed_ = true;
    }
    auto* levels = LevelDataController::TryInstance();
    LatestPassLevel = levels ? levels->latestPassLevel : nullptr;
    // A pointing hand left from the last showing is removed here; nothing else takes it away.
    if (auto* hand = handTut.get()) engine::Engine::current().destroy(*hand);
    handTut = {};
    // Started along with the block below as its fallback: if the home message never arrives, the
    // guard still gives the lobby back to the player.
    startRoutine(freezeGuard());
    setBlocked(true);
    setActive(fog, false);
    updateVipButton();
    if (levels) levels->boosts.clear();

    auto* data = DataController::Required("LobbyState");
    const bool ready = levels && data && data->HasGameData();
    if (ready) {
        // Pending grants and due upgrades are settled before the popup sequence starts, so its
        // steps see the player's data with both already counted.
        RewardPanel::PayPendingGrants();
        UpgradeDelivery::DeliverDue(Utils::Now());
        setUserProperties();
    }
    setActive(newVerNoti, hasNewerVersion && hasNewerVersion());
    startRoutine(SpawnPopupOnMenu());
    startRoutine(arrows());
    startRoutine(featureLooks());
    if (progressOffers) progressOffers(*this);
    SetNotiMap();
    updateVipButton();

    const int world = WorldIndex();
    if (ready) {
        // With 39 of 40 levels done the label shows the level and play stays on; with 40 of 40 it
        // reads "Coming Soon" and play is greyed and refused by OnClickPlay.
        const int done = levels->GetLatestLevelDoneByHotel(world);
        const int total = levels->GetTotalHotelLevels(world);
        auto shown = LatestPassLevel ? LatestPassLevel : levels->currentLevel;
        if (done >= total) setText(levelText, engine::Localization::get().text("coming_soon", "Coming Soon"));
        else if (shown) setText(levelText, engine::Localization::get().text("level", "Level") + " " + std::to_string(shown->id));
        playEnabled_ = done != total;
        UpdatePlayButtonImage(playEnabled_);
    }
    UpdateReputationNotiButton(false);
    UpdateReputationButton(false);
    // Comes back to this object through Handle, which then lifts the block set above. The delay
    // keeps taps off while the lobby settles.
    if (bus) bus->SendMessageWithDelay(Message(ZubMessageType::OnGoToHomeScreen), kHomeMessageDelay);
    if (auto* bar = CurrencyState::TryInstance()) bar->ChangeState(kBarState, true);
    CalculateHeart();
    if (auto* audio = AudioController::TryInstance()) audio->PlayMusic(musicClip, true);
    // Runs last because it reads playEnabled_ and the unlock state settled above.
    refreshButtons();
}

// Undoes what OnShow set up. Handlers are dropped before the scene message goes out, and the flag
// is cleared so the next OnShow registers again.
void LobbyState::OnHide() {
    if (auto* bus = MessageManager::TryInstance()) {
        if (subscribed_) {
            messages_.Clear();
        }
        bus->SendMessage(Message(ZubMessageType::OnChangeScene));
    }
    subscribed_ = false;
    // This also ends freezeGuard, which could otherwise lift the block later, so the block has to
    // be lifted by hand on the next line.
    stopAllRoutines();
    setBlocked(false);
}

// The home message ends the block from OnShow. A purchase may change whether the VIP offer is
// open, so its button is looked at again.
void LobbyState::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnGoToHomeScreen) setBlocked(false);
    else if (message.type == ZubMessageType::OnBuyIAP) updateVipButton();
}

void LobbyState::update() {
    if (auto* label = textTimeMarket.get())
        label->setText(Utils::FormatTimeSecond(static_cast<int>(Utils::timeCountDownNextDay())));
    // Deliveries arrive whatever the lobby shows.
    if (auto* data = DataController::Required("LobbyState"); data && data->HasGameData()) UpgradeDelivery::DeliverDue(Utils::Now());
}

// Acts only on the return from a pause, and only while the lobby is shown: the time spent away is
// taken off the unlimited energy, as CalculateHeart does on showing.
void LobbyState::onApplicationPause(bool paused) {
    if (paused || !IsShown()) return;
    auto* data = DataController::Required("LobbyState");
    if (!data || !data->HasGameData()) return;
    auto& d = data->gameData();
    const int since = secondsSince(d.unlimitedHeartTimeStamp, Utils::Now());
    data->SetUnlimitedHeartDuration(d.unlimitedHeartDuration - since);
}

// Waits in real time, because with a time scale of 0 a scaled wait would never end, and restoring
// that scale is part of this routine's work.
engine::Routine LobbyState::freezeGuard() {
    co_await engine::waitRealtime(kFreezeGuardSeconds);
    engine::Engine::current().setTimeScale(1);
    setBlocked(false);
}

// Needs the level and player data to be there, as it uses both without a null check; OnShow calls
// it only once it has found them ready.
void LobbyState::setUserProperties() {
    auto& analytics = platform::Analytics::get();
    auto& levels = LevelDataController::Instance();
    auto& d = DataController::Instance().gameData();
    if (auto latest = levels.GetLatestLevel()) analytics.setUserProperty("restaurant", std::to_string(latest->chapter));
    if (auto level = LatestPassLevel ? LatestPassLevel : levels.currentLevel)
        analytics.setUserProperty("level", std::to_string(level->chapter) + "_" + std::to_string(level->id));
    if (auto* classify = PlayerClassifyController::Required("LobbyState"))
        analytics.setUserProperty("paying_type", std::to_string(classify->GetPlayerClassifyLevel()));
    // Rounded down, not toward zero: 1.5 days after the first day gives 1, half a day before it
    // gives -1. The limit is applied before the cast so the value fits an int.
    const float days = static_cast<float>(Utils::Now() - d.firstDayTimeStamp) / 86400.0f;
    const int wholeDays = static_cast<int>(std::clamp(std::floor(days), -kMostDays, kMostDays));
    analytics.setUserProperty("retent_type", std::to_string(wholeDays));
    const auto today = Utils::LocalNow();
    // Packs the local date into one number with two digits each for month and day: month 3, day 7
    // adds 307 to the year times 10000. Each day is stored once, so days_played is sent only on
    // the first showing of a new day.
    const int code = today.year * 10000 + today.month * 100 + today.day;
    if (std::find(d.dayPlayed.begin(), d.dayPlayed.end(), code) == d.dayPlayed.end()) {
        d.dayPlayed.push_back(code);
        analytics.setUserProperty("days_played", std::to_string(d.dayPlayed.size()));
    }
}

// Waits before each step, the first included, so 13 steps take at least about 0.43 s. OnHide cuts
// the sequence off where it stands, and the next OnShow begins again at step 1.
engine::Routine LobbyState::SpawnPopupOnMenu() {
    for (int step = 1; step <= LobbyPopupSequence::kSteps; ++step) {
        co_await engine::waitRealtime(LobbyPopupSequence::kStepSeconds);
        if (auto* sequence = getComponent<LobbyPopupSequence>()) sequence->RunStep(step);
    }
}

// ---- buttons and gates

int LobbyState::passedLevels() const {
    // Without level data this gives 0, the count of a new player.
    auto* levels = LevelDataController::TryInstance();
    return levels ? levels->GetCurrentTotalPassedLevel() : 0;
}

// The two reasons are kept apart so that ending one does not end the other: a home message that
// arrives during a fog transition clears blocked_, yet the lobby stays blocked until the fog is
// gone.
bool LobbyState::IsBlocked() const { return blocked_ || fogBusy_; }

// Also called with the unchanged blocked_ after fogBusy_ changes, to bring the blocker object and
// the buttons in line.
void LobbyState::setBlocked(bool blocked) {
    blocked_ = blocked;
    setActive(blockRayCast, blocked || fogBusy_);
    refreshButtons();
}

bool LobbyState::canOpen(const char* machine, const char* state) const {
    auto* m = machineNamed(machine);
    return m && ScreenMachines::HasScreen(*m, state);
}

// A button is pressable while taps reach the lobby and what it opens now is built.
void LobbyState::refreshButtons() {
    const bool open = !IsBlocked();
    const int passed = passedLevels();
    // A locked feature's button stays pressable, since its tap opens the lock panel. So the screen
    // that must exist is the feature's own when unlocked and the lock panel otherwise.
    auto gate = [&](bool unlocked, const char* state) {
        return unlocked ? canOpen(screens::kSubMachine, state) : canOpen(screens::kSubMachine, screens::LockFeatureState);
    };
    // Goes through ButtonEffect where the object has one, so that the effect and the button do not
    // disagree, and sets the plain button otherwise. Objects that are gone are passed over.
    auto set = [open](const engine::Weak<engine::GameObject>& o, bool ready) {
        if (auto* object = o.get())
            if (auto* button = object->getComponent<engine::ui::Button>()) {
                if (auto* effect = object->getComponent<ButtonEffect>()) effect->SetInteractable(open && ready);
                else button->setInteractable(open && ready);
            }
    };
    // The play button is held by its image, so its object is fetched from there before it can be
    // set like the others.
    if (auto* image = playBtn.get()) {
        auto& o = image->gameObject();
        engine::Weak<engine::GameObject> play(o);
        set(play, playEnabled_);
    }
    set(upgradeBtn, canOpen(screens::kSubMachine, screens::UpgradePanelState));
    set(shopBtn, canOpen(screens::kSub2Machine, screens::ShopPanel));
    set(settingBtn, canOpen(screens::kSubMachine, screens::SettingState));
    set(subscribeBtn, canOpen(screens::kSubMachine, screens::SubscribeState));
    set(freeGemBtn, canOpen(screens::kSubMachine, screens::FreeGemState));
    set(switchWorldBtn, gate(FeatureOpen(FeatureType::Map, passed), screens::SelectHotelState));
    set(missionIcon, gate(FeatureOpen(FeatureType::Mission, passed), screens::DailyMissionState));
    set(marketIcon, gate(FeatureOpen(FeatureType::Market, passed), screens::MarketState));
    set(switchDressRoomBtn, gate(FeatureOpen(FeatureType::DressRoom, passed), screens::CharacterState));
    // These three open no sub screen from here: one needs the VIP popup object, the other two need
    // their callbacks to be set.
    auto* bar = CurrencyState::TryInstance();
    set(vipIcon, bar && bar->popUpVipMember.get());
    set(reputationBtn, static_cast<bool>(reputation.openMain));
    set(reputationNotiBtn, static_cast<bool>(reputation.openNotice));
}

void LobbyState::openSub(const char* state) {
    if (IsBlocked()) return;
    if (auto* sub = subMachine()) sub->switchState(state);
}

// The panel is switched to first and then told which feature is locked, so the callback finds the
// screen already current.
void LobbyState::openLockPanel(FeatureType feature) {
    if (IsBlocked() || !canOpen(screens::kSubMachine, screens::LockFeatureState)) return;
    if (auto* sub = subMachine()) sub->switchState(screens::LockFeatureState);
    if (initLockPanel) initLockPanel(feature);
}

// Sorts a press into one of four ways: load the right hotel, start the level at once, show the
// upgrade panel with a hint, or open the play panel. Each earlier case returns, so their order
// decides.
void LobbyState::OnClickPlay() {
    auto* loop = GameController::TryInstance();
    if (IsBlocked() || !playEnabled_ || (loop && (loop->IsStarting() || loop->IsLoopRunning()))) return;  // one level per press
    auto* levels = LevelDataController::TryInstance();
    auto* data = DataController::Required("LobbyState");
    if (!levels || !data || !data->HasGameData()) return;
    // Setting up the current level may still leave none, which is why it is tested again below.
    if (!levels->currentLevel) levels->InitCurrentLevel();
    auto level = levels->currentLevel;
    if (!level) return;
    if (level->chapter != WorldIndex()) {  // never a level of another hotel in this scene
        LoadSceneHotel();
        return;
    }
    if (level->chapter == 1 && level->id >= kFirstFunnelLevel && level->id <= kLastFunnelLevel)
        if (auto* api = APIController::TryInstance()) api->LogFunnel(kStartFunnel[level->id - kFirstFunnelLevel], true);
    // Players with few passed levels skip both the hint and the play panel and go straight into
    // the level.
    if (levels->GetCurrentTotalPassedLevel() < kPlayAtOnceBelow) {
        if (auto* controller = GameController::TryInstance()) controller->StartGame();
        return;
    }
    // Stays empty without hotel data or without an upgrade to suggest; the play panel then opens
    // directly. The two numbers together identify the hint that is looked up among those already
    // given.
    std::optional<std::array<int, 2>> hint;
    if (auto* hotels = HotelDataController::Required("LobbyState"))
        hint = hotels->GetUpgradeProgress(level->chapter, level->id, data->gameData().items);
    auto* sub = subMachine();
    if (!sub) return;
    if (hint && !OneTimeIds::HasUpgradeHint(data->gameData(), (*hint)[0], (*hint)[1])) {
        auto& panelState = ScreenMachines::State(*sub, screens::UpgradePanelState);
        // Set before the switch, so the panel knows from its first moment that it was reached by a
        // play press.
        if (auto* panel = panelState.getComponent<UpgradePanelState>()) panel->shouldCloseToPlayPanel = 1;
        sub->switchState(screens::UpgradePanelState);
        return;
    }
    sub->switchState(screens::PlayPanelState);
    if (auto* bus = MessageManager::TryInstance())
        bus->SendMessageWithDelay(Message(ZubMessageType::OnClickPlay), kPlayPanelMessageDelay);
}

void LobbyState::OnClickUpgrade() {
    if (IsBlocked()) return;
    auto* sub = subMachine();
    if (!sub) return;
    // Clears the mark that an earlier play press may have left on the same panel, so a visit from
    // the upgrade button is not taken for one from play.
    if (auto* panel = ScreenMachines::State(*sub, screens::UpgradePanelState).getComponent<UpgradePanelState>())
        panel->shouldCloseToPlayPanel = 0;
    sub->switchState(screens::UpgradePanelState);
}

void LobbyState::OnClickShop() {
    if (IsBlocked()) return;
    // The shop lives on the second sub machine, so opening it leaves the state of the first one as
    // it is.
    if (auto* sub2 = machineNamed(screens::kSub2Machine)) sub2->switchState(screens::ShopPanel);
}

void LobbyState::OnClickSubscribe() { openSub(screens::SubscribeState); }
void LobbyState::OnClickSetting() { openSub(screens::SettingState); }
// Does not go through openSub, which would drop the request while the lobby is blocked.
void LobbyState::OnClickFreeGem() {
    if (auto* sub = subMachine()) ScreenMachines::OpenIfBuilt(*sub, screens::FreeGemState);  // also from the gift box
}

// Asks the same unlock question as refreshButtons, so the press leads to the screen whose presence
// made the button pressable. The other gated buttons follow this pattern.
void LobbyState::OnClickChangeWorld() {
    if (FeatureOpen(FeatureType::Map, passedLevels())) ChangeStateWithFogEffect(screens::SelectHotelState);
    else openLockPanel(FeatureType::Map);
}

void LobbyState::OnClickDailyMission() {
    if (FeatureOpen(FeatureType::Mission, passedLevels())) openSub(screens::DailyMissionState);
    else openLockPanel(FeatureType::Mission);
}

void LobbyState::OnClickMarket() {
    if (FeatureOpen(FeatureType::Market, passedLevels())) openSub(screens::MarketState);
    else openLockPanel(FeatureType::Market);
}

void LobbyState::OnClickChangeCharacter() {
    if (!FeatureOpen(FeatureType::DressRoom, passedLevels())) {
        openLockPanel(FeatureType::DressRoom);
        return;
    }
    ChangeStateWithFogEffect(screens::CharacterState);
    tasks_.push_back(dressRoomFollowUp());
}

// The weak reference is tested after the wait because the lobby may be gone by then.
engine::Task<void> LobbyState::dressRoomFollowUp() {
    engine::Weak<LobbyState> self(this);
    co_await engine::delay(kDressRoomTrackMs);
    if (!self.get()) co_return;
    if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->TrackOnClickDressRoom();
    if (auto* bar = CurrencyState::TryInstance()) bar->ChangeState(kGemBlankState, true);
}

void LobbyState::OnClickVIP() {
    if (auto* bar = CurrencyState::TryInstance())
        if (auto* vip = bar->popUpVipMember.get()) vip->setActive(true);
}

void LobbyState::OnClickReputationEvent() {
    if (reputation.openMain) reputation.openMain();
}

void LobbyState::OnClickReputationNoti() {
    if (reputation.openNotice) reputation.openNotice();
}

void LobbyState::OnCloseAllSubState() {
    // The type is spelled out because a bare 0 is also a null pointer constant and could be taken
    // for a state name.
    if (auto* sub = subMachine()) sub->switchState(size_t{0});
}

// ---- looks

void LobbyState::SetUIActive(bool isActive) {
    if (auto* mark = newVerNoti.get(); mark && mark->parent()) mark->parent()->setActive(isActive);
    // Free gems are offered only above kFreeGemAfter passed levels, while the subscribe button is
    // hidden here whichever way the interface goes.
    setActive(freeGemBtn, isActive && passedLevels() > kFreeGemAfter);
    setActive(subscribeBtn, false);
    // The four rows are not deactivated but play their appear or disappear animation. A row whose
    // animator lacks that state is left as it is.
    for (auto* row : {&leftSideBtns, &rightSideBtns, &topSideBtns, &botSideBtns})
        if (auto* o = row->get())
            if (auto* animator = o->getComponent<engine::Animator>(); animator && animator->hasState(isActive ? kAppear : kDisappear))
                animator->play(isActive ? kAppear : kDisappear);
}

// Sets the look and also playEnabled_, which OnClickPlay and refreshButtons go by, so a greyed
// button refuses presses too.
void LobbyState::UpdatePlayButtonImage(bool isActive) {
    auto* image = playBtn.get();
    if (!image) return;
    auto& o = image->gameObject();
    auto* effect = o.getComponent<ButtonEffect>();
    if (effect) effect->SetMaterial(isActive ? kNormalMaterial : kGreyMaterial);
    playEnabled_ = isActive;
    if (effect) effect->SetInteractable(isActive && !IsBlocked());
    if (!isActive) return;
    auto* levels = LevelDataController::TryInstance();
    if (levels && levels->currentLevel) {
        // A negative difficulty counts as 0, and one past the list leaves the picture unchanged:
        // with 3 icons, difficulty 3 changes nothing.
        const auto difficulty = static_cast<size_t>(std::max(0, levels->currentLevel->difficulty));
        if (difficulty < playIcons.size()) image->setSprite(playIcons[difficulty]);
    }
}

void LobbyState::updateVipButton() {
    setActive(vipIcon, VipOfferOpen());
}

// Polls four times a second, as buttons can appear or vanish while the lobby is shown. The loop
// has no end of its own and runs until OnHide stops the routines.
engine::Routine LobbyState::arrows() {
    co_await engine::waitRealtime(kArrowFirstWait);
    while (true) {
        leftScrolls = activeChildren(leftSideContent.get()) > kArrowsAbove;
        rightScrolls = activeChildren(rightSideContent.get()) > kArrowsAbove;
        for (auto* o : {&leftSideArrowUp, &leftSideArrowDown, &leftSideBg}) setActive(*o, leftScrolls);
        for (auto* o : {&rightSideArrowUp, &rightSideArrowDown, &rightSideBg}) setActive(*o, rightScrolls);
        co_await engine::waitRealtime(kArrowPoll);
    }
}

engine::Routine LobbyState::featureLooks() {
    co_await engine::waitRealtime(kLooksWait);
    const int passed = passedLevels();
    // Dresses one gated button: material by lock state, then either its name or the text telling
    // when it unlocks.
    auto look = [this](engine::GameObject* button, engine::GameObject* icon, const engine::Weak<engine::ui::Text>& unlock,
                       bool open, int level) {
        if (!button) return;
        auto* effect = button->getComponent<ButtonEffect>();
        if (effect) {
            effect->IsEnable = open;
            effect->SetMaterial(open ? kNormalMaterial : kGreyMaterial);
            auto* picture = icon ? icon->getComponent<engine::ui::Image>() : nullptr;
            // The icon takes the button's material only when the effect has a grey entry, that is
            // more than 2 of them; the three names given in Build satisfy this.
            if (picture && effect->Effects().size() > kGreyMaterial) picture->material = effect->Material();
        }
        if (auto* label = unlock.get()) {
            label->gameObject().setActive(!open);
            label->setText(UnlockAfterWinsText(level));
        }
        if (auto* name = button->find("txtName")) name->setActive(open);
    };
    look(switchWorldBtn.get(), nullptr, textLevelUnlockMap, FeatureOpen(FeatureType::Map, passed),
         FeatureOpensAt(FeatureType::Map));
    look(switchDressRoomBtn.get(), switchDressRoomIcon.get(), textLevelUnlockDressRoom,
         FeatureOpen(FeatureType::DressRoom, passed), FeatureOpensAt(FeatureType::DressRoom));
    refreshButtons();
}

void LobbyState::SetNotiMap() {
    auto* levels = LevelDataController::TryInstance();
    auto* hotels = HotelDataController::Required("LobbyState");
    if (!levels || !hotels || !levels->currentLevel) return;
    const auto& level = *levels->currentLevel;
    // In hotel 1 the mark stays off through level 12; from level 13 the search below decides.
    if (level.chapter == 1 && level.id < kMapMarkBelowLevel) {
        setActive(reputationNotiWorld, false);
        return;
    }
    auto* events = EventsController::TryInstance();
    const int world = WorldIndex();
    bool mark = false;
    // Stops at the first hotel that earns the mark. That is another hotel with an unfinished
    // event, or one whose countdown has run out and which is ready to enter. The hotel on show is
    // left out of the event half only.
    for (int n = 1; n <= static_cast<int>(hotels->hotelsData.size()) && !mark; ++n) {
        const auto* progress = events ? events->GetEventProgressById(kEventBase + n) : nullptr;
        mark = (n != world && progress && !progress->isDone) || (hotels->getTimeCountDown(n) <= 0 && IsHotelReady(n));
    }
    setActive(reputationNotiWorld, mark);
}

// Shows the running event's progress toward its next milestone, or hides the button. With
// milestone 1 and progress 7 the label reads 7/10 and the bar is 0.7 full.
void LobbyState::UpdateReputationButton(bool isBeforePropReaching) {
    const int eventId = kEventBase + WorldIndex();
    auto* events = EventsController::TryInstance();
    const auto* progress = events ? events->GetEventProgressById(eventId) : nullptr;
    int p = progress && !progress->isDone && events->HasTime(eventId) ? progress->progress : kNoEvent;
    // Before the animation of a newly gained unit reaches the button, the old count is shown:
    // progress 7 appears as 6.
    p -= isBeforePropReaching ? 1 : 0;
    const int max = reputation.maxMileStone * kEventUnit;
    auto* button = reputationBtn.get();
    if (!button) return;
    // Past this test p lies from 0 to max - 1, so max is above 0 and at least one milestone
    // exists.
    if (p < 0 || p >= max || !progress) {
        button->setActive(false);
        return;
    }
    button->setActive(true);
    // The old countdown is stopped first; otherwise two routines would write to the same label and
    // both would act at the event's end.
    if (countDown_.running()) stopRoutine(countDown_);
    if (auto* label = button->find("Countdown"))
        countDown_ = startRoutine(eventCountDown(*label->getComponent<engine::ui::Text>(), eventId));
    const int target = std::clamp(progress->milestone * kEventUnit + kEventUnit, 0, max);
    if (auto* number = button->find("ProgressNumber"))
        number->getComponent<engine::ui::Text>()->setText(std::to_string(p) + "/" + std::to_string(target));
    if (auto* fill = button->find("ProgressFill"))
        fill->getComponent<engine::ui::Image>()->setFillAmount(
            static_cast<float>(p) / static_cast<float>(std::clamp(progress->milestone + 1, 0, reputation.maxMileStone) * kEventUnit));
    // A milestone past the list shows the last reward: with 4 sprites, milestone 6 uses index 3.
    if (auto* reward = button->find("Reward"))
        reward->getComponent<engine::ui::Image>()->setSprite(
            rewardSprite[static_cast<size_t>(std::clamp(progress->milestone, 0, static_cast<int>(rewardSprite.size()) - 1))]);
}

// Counts up as the event's unlock comes nearer: 3 levels left gives 7/10, and 6/10 when the newest
// step is still to be animated. With 0 left the value is 10 and the button hides, as it does with
// more than 10 left and in hotel 1.
void LobbyState::UpdateReputationNotiButton(bool isBeforePropReaching) {
    auto* button = reputationNotiBtn.get();
    if (!button) return;
    const int left = reputation.levelUntilUnlockEvent ? reputation.levelUntilUnlockEvent() : kNoEvent;
    const int v = (isBeforePropReaching ? kNoticeSpan - 1 : kNoticeSpan) - left;
    const bool shown = v >= 0 && v <= kNoticeSpan - 1 && WorldIndex() != 1;
    button->setActive(shown);
    if (!shown) return;
    if (auto* number = button->find("ProgressNumber"))
        number->getComponent<engine::ui::Text>()->setText(std::to_string(v) + "/" + std::to_string(kNoticeSpan));
    if (auto* fill = button->find("ProgressFill"))
        fill->getComponent<engine::ui::Image>()->setFillAmount(static_cast<float>(v) / kNoticeSpan);
}

// Rewrites the label each second until spawn time plus lifetime has passed. An event that cannot
// be found counts as 0 seconds left and ends the routine on its first pass.
engine::Routine LobbyState::eventCountDown(engine::Weak<engine::ui::Text> label, int eventId) {
    while (true) {
        auto* events = EventsController::TryInstance();
        const auto* progress = events ? events->GetEventProgressById(eventId) : nullptr;
        const double remaining = progress ? progress->firstSpawn + progress->lifeTime - Utils::Now() : 0;
        auto* text = label.get();
        if (remaining <= 0 || !text) {
            // The label's parent is the event button itself, so this hides the whole button.
            if (text && text->gameObject().parent()) text->gameObject().parent()->setActive(false);
            if (events) {
                // The task is kept in tasks_ because this routine returns right after starting it.
                tasks_.push_back(events->ConfirmActiveEvents());
                events->SilentSpawn();  // the event's end: its result screen and its saved record
            }
            co_return;
        }
        text->setText(CountDownText(static_cast<float>(remaining), CountDownFormat::Compact));
        co_await engine::waitSeconds(1);
    }
}

// ---- moving between screens and hotels

void LobbyState::ChangeStateWithFogEffect(const std::string& subState) {
    if (IsBlocked()) return;
    tasks_.push_back(fogTransition(subState, false));
}

// Takes the name by value, as the caller's string may be gone by the time the waits are over. With
// toChildZero set, the name is unused, the fog is not raised, and the machine goes to its first
// state after one wait. After each wait the lobby is tested before it is touched.
engine::Task<void> LobbyState::fogTransition(std::string subState, bool toChildZero) {
    engine::Weak<LobbyState> self(this);
    if (!toChildZero) {
        co_await engine::delay(kFogLeadMs);
        if (!self.get()) co_return;
        // Raised before setBlocked, which reads it, so taps stay off during the change even if
        // blocked_ is cleared meanwhile.
        fogBusy_ = true;
        setActive(fog, true);
        setBlocked(blocked_);
    }
    co_await engine::delay(kFogMs);
    if (!self.get()) co_return;
    // The switch falls midway between two equal waits, so the fog covers both the old screen's
    // going and the new one's coming.
    if (auto* sub = subMachine()) {
        if (toChildZero) sub->switchState(size_t{0});
        else sub->switchState(subState);
    }
    co_await engine::delay(kFogMs);
    if (!self.get()) co_return;
    // Cleared before setBlocked, so the lobby opens again only if nothing else still blocks it.
    fogBusy_ = false;
    setActive(fog, false);
    setBlocked(blocked_);
}

// The index only decides whether the hotel changes; the scene loaded is that of the current
// level's chapter. A caller must therefore set the current level to the new hotel first. For the
// hotel already on show, the sub screen is just closed.
void LobbyState::ChangeWorldWithDelay(int index) {
    if (index != WorldIndex()) {
        stopAllRoutines();
        LoadSceneHotel();
        return;
    }
    tasks_.push_back(fogTransition({}, true));
}

// Does nothing when a controller, the current level or the hotel's record is missing, and the
// player then stays where they are.
void LobbyState::LoadSceneHotel() {
    auto* levels = LevelDataController::TryInstance();
    auto* hotels = HotelDataController::Required("LobbyState");
    auto* scenes = SceneController::Required("LobbyState");
    if (!levels || !hotels || !scenes || !levels->currentLevel) return;
    if (auto* hotel = hotels->GetHotelDataById(levels->currentLevel->chapter))
        scenes->LoadSceneAfterRunning(hotel->sceneName, false);
}

// Readiness is asked of the hotel before: hotel 3 is ready when hotel 2 can be left. Hotel 1 has
// none before it and needs no test.
bool LobbyState::IsHotelReady(int hotelId) {
    if (hotelId == 1) return true;
    auto* levels = LevelDataController::TryInstance();
    return levels && levels->IsReadyToChangeWorld(hotelId - 1);
}

void LobbyState::CheckForInactive(int initStamp) {
    const int passed = passedLevels();
    if (passed < kSuggestFrom || passed > kSuggestTo) return;
    // Despite its name this holds seconds without a press, not a moment in time, and so starts
    // from 0.
    inactiveTimeStamp = 0;
    startRoutine(suggestion(initStamp));
}

// Waits for unbroken idleness: with initStamp 10 the hand appears once the count passes 12
// seconds. A press sets the count back to 0. Unscaled time is used, so a changed time scale does
// not alter the wait.
engine::Routine LobbyState::suggestion(int initStamp) {
    while (inactiveTimeStamp <= static_cast<float>(initStamp + kSuggestExtra)) {
        co_await engine::nextFrame();
        auto& engine = engine::Engine::current();
        inactiveTimeStamp += static_cast<float>(engine.clocks().unscaledDeltaTime);
        if (engine.pointerPressedThisFrame()) inactiveTimeStamp = 0;
    }
    // Asked for only after the wait, during which the button may have gone.
    auto* image = playBtn.get();
    if (!image) co_return;
    auto& engine = engine::Engine::current();
    if (engine.hasPrefab(suggestPlayTut)) {
        // Made a child of the play button and remembered, so that the next OnShow can remove it.
        handTut = engine.instantiate(suggestPlayTut, &image->gameObject());
        co_return;
    }
    auto& hand = image->gameObject().createChild(suggestPlayTut);  // a pointing hand, drawn as words
    hand.addComponent<engine::ui::Text>(engine::Localization::get().text("suggest_play", "Tap Play"));
    handTut = hand;
}

// Accepts a reference that was never set or whose object is gone, so callers need not check which
// parts of the lobby exist.
void LobbyState::setActive(const engine::Weak<engine::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->setActive(active);
}

void LobbyState::setText(const engine::Weak<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->setText(text);
}

}  // namespace game
