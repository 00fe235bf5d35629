/*
 * Lays out the strip of hotel tiles and runs the two ways off the map: closing it, or moving to a
 * chosen hotel. Showing the state pushes the coin view onto the currency bar. Either exit notifies
 * the lobby, waits kHandOverMs and then pops that view, with pushed_ pairing one push with one
 * pop. The waiting tasks hold the state weakly, so they skip the pop once it is gone.
 */
#include "screens/map/SelectHotelState.h"

#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/panels/CurrencyState.h"
#include "screens/lobby/LobbyState.h"
#include "screens/ScreenMachines.h"
#include "screens/map/SelectHotelElement.h"

namespace game {

namespace {
constexpr int kDefaultHotels = 1;
}

bool SelectHotelState::IsHotelReady(int hotelId) { return LobbyState::IsHotelReady(hotelId); }

SelectHotelState& SelectHotelState::Build(engine::GameObject& state) {
    // Opened before the component is added, so its scope covers all the wiring below.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<SelectHotelState>();
    auto& scroll = state.createChild("HotelScrollView");
    self.hotelScrollView = scroll;
    auto& content = scroll.createChild("Content");
    auto* hotels = HotelDataController::Required("SelectHotelState");
    // A missing or empty table still gives one tile.
    const int count = hotels && !hotels->hotelsData.empty() ? static_cast<int>(hotels->hotelsData.size()) : kDefaultHotels;
    for (int n = 1; n <= count; ++n) {
        auto& element = SelectHotelElement::Build(content.createChild("Hotel" + std::to_string(n)));
        element.selectHotelState = self;
        self.elements.emplace_back(element);
    }
    engine::Weak<SelectHotelState> weak(self);
    state.createChild("CloseButton").addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* s = weak.get()) s->OnClickClose();
    });
    return self;
}

void SelectHotelState::awake() {
    if (auto* l = engine::Engine::current().findObjectOfType<LobbyState>(true)) lobby = *l;
}

void SelectHotelState::OnShow() {
    // Without a bar pushed_ stays false, so restoreBar later pops nothing; a repeated show does
    // not push twice.
    if (auto* bar = CurrencyState::TryInstance(); bar && !pushed_) {
        bar->ChangeState(kBarState, true);
        pushed_ = true;
    }
    CloseAllInfo();
}

void SelectHotelState::restoreBar() {
    if (!pushed_) return;
    pushed_ = false;
    if (auto* bar = CurrencyState::TryInstance()) bar->ReturnToPreviousState();
}

void SelectHotelState::CloseAllInfo() {
    for (auto& e : elements)
        if (auto* element = e.get()) element->CloseInfo();
}

void SelectHotelState::OnClickClose() { tasks_.push_back(close()); }

engine::Task<void> SelectHotelState::close() {
    engine::Weak<SelectHotelState> self(this);
    if (auto* l = lobby.get()) {
        l->SetNotiMap();
        l->ChangeStateWithFogEffect(screens::EmptyState);
    }
    co_await engine::delay(kHandOverMs);
    if (auto* s = self.get()) s->restoreBar();
}

void SelectHotelState::OnClickChangeWorld(int index) {
    if (!IsHotelReady(index)) return;
    const double now = engine::Time::time();
    // timeStamp starts at 0, so moved_ lets a first move through early in the run. With moves
    // asked for at 0.4, 1.2 and 1.5 s, the first and third go ahead and the second, 0.8 s after
    // the first, is dropped.
    if (moved_ && now - timeStamp < kMoveGapSeconds) return;
    moved_ = true;
    CloseAllInfo();
    timeStamp = now;
    tasks_.push_back(moveTo(index));
}

engine::Task<void> SelectHotelState::moveTo(int index) {
    engine::Weak<SelectHotelState> self(this);
    if (auto* levels = LevelDataController::Required("SelectHotelState")) levels->currentLevel = levels->GetLatestLevelByHotel(index);
    if (auto* l = lobby.get()) {
        l->SetNotiMap();
        l->ChangeWorldWithDelay(index);
    }
    co_await engine::delay(kHandOverMs);
    if (auto* s = self.get()) s->restoreBar();
}

void SelectHotelState::SwipeMap(bool leftToRight) {
    // Two swipes running together would both write scrollPosition.
    if (swipe_.running()) stopRoutine(swipe_);
    swipe_ = leftToRight ? startRoutine(swipe(0, 1)) : startRoutine(swipe(1, 0));
}

engine::Routine SelectHotelState::swipe(float from, float to) {
    scrollPosition = from;
    co_await engine::waitRealtime(kSwipeDelaySeconds);
    double elapsed = 0;
    while (elapsed < kSwipeSeconds) {
        co_await engine::nextFrame();
        elapsed += engine::Time::unscaledDeltaTime();
        // The clamp makes the last frame land exactly on `to`: from 0 to 1, 0.5 s elapsed gives
        // 0.5 and 1.02 s gives 1.
        const double t = std::min(1.0, elapsed / kSwipeSeconds);
        scrollPosition = static_cast<float>(from + (to - from) * t);
    }
}

}  // namespace game
