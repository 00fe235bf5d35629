/*
 * Builds a panel of inputs and buttons whose handlers change the game's live data directly. The
 * handlers look up the controllers they need and give up if a required one is absent, check typed
 * input before the first write, and report through say or refuse. A jump runs in two parts:
 * goToLevel rewrites the progress and the current level at once, and loadAfterJump saves and loads
 * the hotel's scene after a short delay. The handlers share the record in DataController and the
 * current level in LevelDataController, so what one leaves there is what the next one works on.
 */
#include "screens/level/CheatButton.h"

#include <charconv>

#include "ads/AdsController.h"
#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/missions/MissionController.h"
#include "data/scenes/SceneController.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "live/EventsController.h"
#include "services/analytics/APIController.h"
#include "simulation/GameController.h"
#include "simulation/LevelScore.h"

namespace game {

namespace {

constexpr const char* kLog = "CheatButton: ";

// A field that is unset or already destroyed reads as empty text, which the callers treat like a
// box left blank.
std::string textOf(const engine::Weak<engine::ui::InputField>& field) {
    auto* f = field.get();
    return f ? f->text() : std::string();
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

void dataChanged() {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnDataChange));
}

}  // namespace

// Trims the ends, drops one leading plus because from_chars does not accept it, and then demands
// that the number use up all the remaining text. " +12 " gives 12; "12a" stops before the a and is
// turned down; 99999999999 does not fit an int and is turned down through ec.
std::optional<int> CheatButton::ParseWhole(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t\r\n");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

// Hotels count from 1 but the list from 0. Hotels before the target become complete, the target
// hotel has the levels before the chosen one done, and later hotels go back to 0. With level
// counts 10, 12 and 15, a jump to hotel 2 level 4 gives 10, 3, 0.
std::vector<int> CheatButton::LevelsDoneForJump(int hotel, int level, const std::vector<int>& hotelLevels) {
    std::vector<int> done(hotelLevels.size(), 0);
    for (size_t i = 0; i < done.size(); ++i) {
        const int h = static_cast<int>(i) + 1;
        if (h < hotel) done[i] = hotelLevels[i];
        else if (h == hotel) done[i] = level - 1;
    }
    return done;
}

CheatButton& CheatButton::Build(engine::GameObject& parent) {
    // The guard lives until Build returns, so the input and label references are filled in while
    // it is still held.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& o = parent.createChild(kName);
    auto& self = o.addComponent<CheatButton>();
    // The listeners keep this weak handle instead of a pointer, so a press that arrives after the
    // component is gone does nothing.
    engine::Weak<CheatButton> weak(self);
    auto field = [&o](const char* name) {
        return engine::Weak<engine::ui::InputField>(o.createChild(name).addComponent<engine::ui::InputField>());
    };
    auto button = [&o, weak](const char* name, void (CheatButton::*fn)()) {
        o.createChild(name).addComponent<engine::ui::Button>().addClickListener([weak, fn] {
            if (auto* c = weak.get()) (c->*fn)();
        });
    };
    self.hotelText = field("CheatHotel");
    self.levelText = field("CheatLevel");
    self.gemAdd = field("CheatGems");
    button("CheatWinButton", &CheatButton::OnClickCheat);
    button("CheatGoToLevelButton", &CheatButton::OnClickGoToLevel);
    button("CheatGoToLevelAfterWinButton", &CheatButton::OnClickGoToLevelAfterWin);
    button("CheatAddGemButton", &CheatButton::OnClickAddGem);
    button("CheatClearUpgradeButton", &CheatButton::OnClickClearUpgrade);
    button("CheatMaxUpgradeButton", &CheatButton::OnClickMaxUpgrade);
    button("CheatResetButton", &CheatButton::OnClickResetData);
    self.message = o.createChild("CheatMessage").addComponent<engine::ui::Text>();
    return self;
}

// The tester flag is read once, here.
void CheatButton::start() {
    auto* api = APIController::TryInstance();
    // Without an API controller the device counts as no tester and the panel hides itself.
    gameObject().setActive(api && api->isTester);
}

void CheatButton::say(const std::string& text) {
    message_ = text;
    if (auto* label = message.get()) label->setText(text);
}

// Leaves the game data alone and does not stop the caller, so each caller must return right after
// it.
bool CheatButton::refuse(const std::string& why) {
    say(why);
    engine::logWarning(kLog + why);
    return false;
}

// ---- win the running level

void CheatButton::OnClickCheat() {
    auto* loop = GameController::TryInstance();
    if (!loop || !loop->currentLevel || !loop->IsLoopRunning()) {
        refuse("no level is running");
        return;
    }
    auto& score = loop->Score();
    // Meets the goal by setting the one counter that this level's objective id selects. The level
    // is not ended here; the running loop has to notice it.
    const int target = loop->currentLevel->objective;
    switch (loop->currentLevel->objectiveId) {
        case 0: score.coinGain = target; break;
        case 1: score.likeGain = target; break;
        case 2: score.happyGain = target; break;
        case 3: score.servedGain = target; break;
        default: break;
    }
    // Moves the start back by one whole level time: with a total of 90, a stamp of 50 becomes -40.
    loop->startTimeStamp -= loop->TotalTime();
    say("the level ends at its next check");
}

// ---- jumps

void CheatButton::goToLevel(bool afterWin) {
    const auto hotelInput = textOf(hotelText), levelInput = textOf(levelText);
    // A blank box ends the jump silently, while text that is no number gets a message further
    // down.
    if (blank(hotelInput) || blank(levelInput)) return;
    auto* levels = LevelDataController::Required("CheatButton");
    auto* data = DataController::Required("CheatButton");
    if (!levels || !data || !data->HasGameData()) return;
    const auto hotel = ParseWhole(hotelInput), level = ParseWhole(levelInput);
    if (!hotel || !level) {
        refuse("the hotel and the level must be whole numbers");
        return;
    }
    auto& record = data->gameData();
    // Takes the shorter of the two lists, so an accepted hotel number has an entry in both. Five
    // records and four tables allow hotels 1 to 4.
    const int hotels = static_cast<int>(std::min(record.levelsDoneByHotel.size(), levels->maxLevels.size()));
    if (*hotel < 1 || *hotel > hotels) {
        refuse("no hotel " + std::to_string(*hotel) + ": hotels 1 to " + std::to_string(hotels));
        return;
    }
    const int count = levels->GetTotalHotelLevels(*hotel);
    // The range is tested before the lookup, and a level that is in range but not found ends in
    // the same refusal.
    auto target = *level >= 1 && *level <= count ? levels->GetLevelData(*hotel, *level) : nullptr;
    if (!target) {
        refuse("no level " + std::to_string(*level) + " in hotel " + std::to_string(*hotel) + ": levels 1 to " +
               std::to_string(count));
        return;
    }
    // All refusals lie above this line, so a refused jump leaves the progress and the current
    // level as they were.
    levels->latestPassLevel.reset();
    std::vector<int> hotelLevels;
    // Counts over the whole record and not just the hotels a jump may reach, because the list that
    // replaces it must keep its length.
    for (int h = 1; h <= static_cast<int>(record.levelsDoneByHotel.size()); ++h)
        hotelLevels.push_back(levels->GetTotalHotelLevels(h));
    record.levelsDoneByHotel = LevelsDoneForJump(*hotel, *level, hotelLevels);
    levels->currentLevel = target;
    if (afterWin) {
        // Level 1 has no level before it, so the passed level stays empty there, although the win
        // gain is still set.
        if (*level > 1) levels->latestPassLevel = levels->GetLevelData(*hotel, *level - 1);
        levels->totalCoinGain = kWinCoinGain;
    }
    say("to hotel " + std::to_string(*hotel) + " level " + std::to_string(*level));
    // Stored in a member so that the task outlives this call.
    tasks_.push_back(loadAfterJump(*hotel));
}

engine::Task<void> CheatButton::loadAfterJump(int hotel) {
    // The component may be destroyed during the delay, so the handle is taken before the wait and
    // tested after it.
    engine::Weak<CheatButton> self(this);
    co_await engine::delay(kJumpDelayMs);
    if (!self.get()) co_return;
    // goToLevel changed the record without saving it; the save has to come before the scene
    // change.
    if (auto* data = DataController::Required("CheatButton"); data && data->HasGameData()) data->SaveData();
    auto* hotels = HotelDataController::Required("CheatButton");
    auto* scenes = SceneController::Required("CheatButton");
    const auto* table = hotels ? hotels->GetHotelDataById(hotel) : nullptr;
    if (table && scenes) scenes->LoadScene(table->sceneName, false);
}

// ---- gems and upgrades

void CheatButton::OnClickAddGem() {
    auto* data = DataController::Required("CheatButton");
    if (!data || !data->HasGameData()) return;
    const auto input = textOf(gemAdd);
    int n = 0;
    // A blank box counts as 0, so the button then just shows the balance. Negative numbers take
    // gems away, and both limits themselves are accepted.
    if (!blank(input)) {
        const auto parsed = ParseWhole(input);
        if (!parsed) {
            refuse("the gems must be a whole number");
            return;
        }
        if (*parsed < -kMaxGemChange || *parsed > kMaxGemChange) {
            refuse("the gems must lie between -" + std::to_string(kMaxGemChange) + " and " + std::to_string(kMaxGemChange));
            return;
        }
        n = *parsed;
    }
    Wallet(*data).Add(Currency::Gem, n, nullptr);
    dataChanged();
    say("gems now " + std::to_string(data->Gem()));
}

void CheatButton::OnClickClearUpgrade() {
    auto* data = DataController::Required("CheatButton");
    if (!data || !data->HasGameData()) return;
    for (auto& item : data->gameData().items) item.level = 1;
    data->SaveData();
    dataChanged();
    say("every item at level 1");
}

void CheatButton::OnClickMaxUpgrade() {
    auto* data = DataController::Required("CheatButton");
    auto* hotels = HotelDataController::Required("CheatButton");
    if (!data || !data->HasGameData() || !hotels) return;
    // The top level equals the number of upgrade prices, so four prices mean level 4. Items with
    // no table or no prices keep their level; without that test an empty list would put them at 0.
    for (auto& item : data->gameData().items)
        if (const auto* table = hotels->GetItemDataById(item.id); table && !table->upgradePrices.empty())
            item.level = static_cast<int>(table->upgradePrices.size());
    data->SaveData();
    dataChanged();
    say("every item at its top level");
}

// ---- wipe

void CheatButton::OnClickResetData() {
    auto* data = DataController::Required("CheatButton");
    auto* levels = LevelDataController::Required("CheatButton");
    if (!data || !levels) return;
    levels->currentLevel = levels->GetLevelData(1, 1);
    auto& prefs = engine::Prefs::get();
    prefs.deleteAll();
    prefs.save();
    // Only the game's own files: the data folder may hold others'.
    engine::Paths::get().removeDataFiles({DataController::kFileName, AdsController::kFileName});
    // Comes after the files are removed, so the save writes the fresh record and not the old
    // progress.
    data->ResetData();
    data->SaveData();
    auto& record = data->gameData();
    // Events and missions are set up again from the fresh record; otherwise they would carry on
    // with the progress they were given before the wipe.
    if (auto* events = EventsController::Required("CheatButton")) events->InitializeEventController(record.eventProgresses);
    if (auto* missions = MissionController::Required("CheatButton")) missions->InitializeMissionController(record.missionProgresses);
    say("progress wiped");
    auto* hotels = HotelDataController::Required("CheatButton");
    auto* scenes = SceneController::Required("CheatButton");
    // If hotel 1 has no level 1 the wipe still stands, but no scene is loaded.
    const auto* table = hotels && levels->currentLevel ? hotels->GetHotelDataById(levels->currentLevel->chapter) : nullptr;
    if (table && scenes) scenes->LoadScene(table->sceneName, true);
}

}  // namespace game
