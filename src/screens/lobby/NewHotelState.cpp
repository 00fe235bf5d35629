/*
 * Builds two simple popup screens that share the helpers for adding a button and for destroying a
 * held object. The new hotel screen refreshes its picture and texts on each show from the hotel of
 * the active scene, while the coming soon screen gets its fixed content in Build. Both destroy the
 * object in popupHolder when they hide.
 */
#include "screens/lobby/NewHotelState.h"

#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/lobby/LobbyState.h"

namespace game {

namespace {

// Takes the holder by reference so that the screen's own field is emptied too; an empty holder, or
// one whose object is already gone, is harmless.
void destroyHolder(engine::Weak<engine::GameObject>& holder) {
    if (auto* o = holder.get()) engine::Engine::current().destroy(*o);
    holder = {};
}

// Works for either screen type; the listener keeps a weak reference and skips the call once the
// screen is gone.
template <class Screen>
void addButton(engine::GameObject& state, const char* name, Screen& self, void (Screen::*fn)()) {
    engine::Weak<Screen> weak(self);
    auto& button = state.createChild(name);
    button.addComponent<engine::ui::Image>();
    button.addComponent<engine::ui::Button>().addClickListener([weak, fn] { if (auto* s = weak.get()) (s->*fn)(); });
}

}  // namespace

NewHotelState& NewHotelState::Build(engine::GameObject& state) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<NewHotelState>();
    self.SetBarState("");
    self.SetCloseDelayMs(kCloseMs);
    self.hotelImage = state.createChild("HotelImage").addComponent<engine::ui::Image>();
    self.hotelName = state.createChild("HotelName").addComponent<engine::ui::Text>();
    self.description = state.createChild("Description").addComponent<engine::ui::Text>();
    addButton(state, "NextButton", self, &NewHotelState::OnClickNext);
    return self;
}

void NewHotelState::OnShow() {
    const int world = LobbyState::WorldIndex();
    // Hotels count from 1 and sprites from 0: in hotel 2 the picture is entry 1, while the name
    // below is that of hotel 3. The world >= 1 test and the size check leave the old sprite in
    // place for a hotel without a picture.
    const auto picture = static_cast<size_t>(world - 1);
    if (auto* image = hotelImage.get(); image && world >= 1 && picture < hotelSprites.size())
        image->setSprite(hotelSprites[picture]);
    auto* hotels = HotelDataController::Required("NewHotelState");
    // Null when the table is unavailable or there is no following hotel; the name is then empty
    // and {0} simply vanishes from the description.
    const auto* next = hotels ? hotels->GetHotelDataById(world + 1) : nullptr;
    const std::string name = next ? next->hotelName : std::string();
    std::string text = engine::Localization::get().text(kDescriptionKey, kDescriptionFallback);
    Utils::ReplaceAll(text, "{0}", name);
    if (auto* label = description.get()) label->setText(text);
    if (auto* label = hotelName.get()) label->setText(name);
}

void NewHotelState::OnHide() { destroyHolder(popupHolder); }

ComingSoonState& ComingSoonState::Build(engine::GameObject& state) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<ComingSoonState>();
    self.SetBarState("");
    // The title is looked up once, here, and showing the screen again does not refresh it.
    state.createChild("Title").addComponent<engine::ui::Text>(
        engine::Localization::get().text("coming_soon", "Coming Soon"));
    addButton(state, "OkButton", self, &ComingSoonState::OnClickOk);
    return self;
}

void ComingSoonState::OnShow() {}

void ComingSoonState::OnHide() { destroyHolder(popupHolder); }

}  // namespace game
