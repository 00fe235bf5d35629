#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/bot/BotTaps.h"
#include "app/bot/DailyPolicy.h"
#include "app/bot/SideTripsPolicy.h"
#include "app/bot/SignInPolicy.h"
#include "app/bot/StationIndex.h"
#include "app/bot/TutorialPolicy.h"
#include "app/bot/PackOfferPolicy.h"
#include "app/bot/UpgradePolicy.h"
#include "engine/Component.h"

namespace engine {
class Fsm;
}

namespace game {
class AssistantCharacter;
class CustomerFactory;
class CustomerController;
class PanelLayer;
class PlayPanelState;
class RestRoom;
class TavriInterstitialAds;
class TavriVideoAds;
class TutorialHolder;
class SouvenirStall;
class ScreenMachines;
}  // namespace game

namespace app {

// What the bot answers to a continue offer.
enum class OfferPolicy {
    Decline,   // closes every offer (a free one too)
    FreeOnly,  // takes only an offer that costs nothing
    Take,      // free first, then a rewarded ad, then gems when they are enough
};

// Which boosters the bot switches on in the play panel before a level.
enum class BoosterPolicy {
    None,   // plays without boosters
    Owned,  // every unlocked booster it has in stock
};

// Plays like a player: it clicks the buttons of the screens in front (lobby, upgrade panel, reward
// panels, play panel, continue offer, win and lose screens) and taps the desks, stations and rooms
// through their selectables. It reads the game's state to decide, as a player reads the screen,
// and never changes it; when it must wait for a delivery or a heart it asks the run to move the
// wall clock on.
class AutoplayBot : public engine::Component {
public:
    static constexpr int kClickGapFrames = 20;  // frames between two clicks of one screen
    static constexpr int kTapGapFrames = 30;    // frames between two taps of one object
    static constexpr int kDishesAhead = 1;      // dishes kept cooking or ready on the kitchen slots
    static constexpr float kUrgentSeconds = 20;  // an order with less patience left is served before the lines

    OfferPolicy offers = OfferPolicy::Take;
    UpgradePolicy upgrades = UpgradePolicy::Recommended;
    BoosterPolicy boosters = BoosterPolicy::None;
    DailyChoice daily = DailyChoice::Take;
    SignInTurns signIn;
    SideTrips sideTrips;
    PackOfferPolicy packs;  // the pack offers and VIP: declined unless told to buy
    // Moves the wall clock on by this many seconds; without it the bot waits frame by frame.
    std::function<void(double)> waitWallClock;

    // Forgets the last level's taps and answers.
    void NewLevel();
    int coinsSpent() const { return coinsSpent_; }
    int gemsSpent() const { return gemsSpent_; }
    int upgradesBought() const { return upgradesBought_; }

    int taps() const { return taps_; }
    int clicks() const { return clicks_; }

    void update() override;

private:
    bool answerScreens(const ScreensInFront& front);
    bool answerPanels();
    // The newest panel of the panel layer that is up and offers a button, null without one; taken
    // again once the scene stamp changes.
    engine::GameObject* topPanel();
    void answerLobby(engine::GameObject& state);
    void answerUpgradePanel(engine::GameObject& state);
    void answerRefill(engine::GameObject& state);
    // Presses the next booster toggle the policy wants on; false once none is left to press.
    bool chooseBooster(engine::GameObject& state, const game::PlayPanelState& panel);
    bool waitFor(double seconds);
    bool answerOffer(engine::GameObject& state);
    void answerWin(engine::GameObject& state);
    void play();
    bool act(game::CustomerFactory& factory, game::AssistantCharacter& clerk);
    bool placeGuest(game::CustomerFactory& factory);
    bool checkOut(game::CustomerFactory& factory);
    bool checkIn(game::CustomerFactory& factory);
    bool cleanForLine(game::CustomerFactory& factory, game::AssistantCharacter& clerk);
    // The level counts guests placed in their own rooms and wants more of them.
    bool countsOwnRooms() const;
    // The least time left on an order, read off this turn's room order (taken before it is asked).
    float mostUrgentOrder() const;
    float lineTimeLeft(const game::CustomerFactory& factory) const;
    bool serveQueues(game::AssistantCharacter& clerk);
    bool restock(game::SouvenirStall& stall, game::AssistantCharacter& clerk);
    // The level's rooms, the shortest time left on an order first (those without one last, in their
    // order). Taken once per turn of act: only reads come before the turn's first tap, which ends it.
    const std::vector<game::RestRoom*>& roomsByWait(const game::CustomerFactory& factory);
    // Delivers held items the longest waits want; with `fetching`, goes for the next ones too.
    bool serveRooms(game::CustomerFactory& factory, game::AssistantCharacter& clerk, bool fetching);
    bool putDownRaw(game::AssistantCharacter& clerk);
    bool prepare(game::AssistantCharacter& clerk);
    bool fetch(int itemId, game::AssistantCharacter& clerk, int depth);
    game::RestRoom* freeRoomFor(const game::CustomerFactory& factory, const game::CustomerController& guest) const;
    bool clerkIdle(game::AssistantCharacter& clerk) const;
    bool click(engine::GameObject& screen, const char* button);
    // The click gap is over: a click may land this frame.
    bool clickReady() const;
    DailyPolicy dailyPolicy() const;
    bool tap(const std::string& objectName);
    bool tap(engine::GameObject& object);
    // The active stations now.
    const ActiveStations& stations();

    // The bot's own press and tap, handed to the policies.
    const ClickButton press_ = [this](engine::GameObject& screen, const char* button) { return click(screen, button); };
    const TapObject tapObject_ = [this](engine::GameObject& object) { return tap(object); };
    StationIndex stations_;
    std::vector<std::pair<float, game::RestRoom*>> roomOrder_;  // serveRooms' buffers, kept to save allocations
    std::vector<game::RestRoom*> rooms_;
    bool roomsTaken_ = false;  // rooms_ holds this turn's order
    KeptSearch<game::ScreenMachines> machines_;
    ClearFront clearFront_;  // the last turn found the play screen alone, nothing to answer over it
    KeptSearch<game::PanelLayer> panelLayers_;
    engine::GameObject* topPanel_ = nullptr;
    SceneStamp topPanelAt_;  // the stamp topPanel_ was taken at
    KeptSearch<game::AssistantCharacter> clerks_;
    // The level's guest factory and clerk, found again once the scene stamp changes.
    SceneStamp levelAt_;
    game::CustomerFactory* factory_ = nullptr;
    game::AssistantCharacter* clerk_ = nullptr;
    KeptSearch<game::TavriVideoAds> videoAds_;
    KeptSearch<game::TavriInterstitialAds> imageAds_;
    KeptSearch<game::TutorialHolder> tutorials_;
    TutorialView tutorialView_;
    std::map<const engine::GameObject*, uint64_t> resting_;  // object -> first frame it may be tapped again
    uint64_t nextClickFrame_ = 0;
    int taps_ = 0;
    int clicks_ = 0;
    bool adAsked_ = false;  // the win screen's double-coins ad, once per level
    int coinsSpent_ = 0;
    int gemsSpent_ = 0;
    int upgradesBought_ = 0;
    uint64_t nextWaitFrame_ = 0;  // a wall-clock wait asked for lands before the next one
};

}  // namespace app
