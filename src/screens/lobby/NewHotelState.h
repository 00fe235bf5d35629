#pragma once
#include <string>
#include <vector>

#include "screens/ScreenState.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// "NewHotelState": the hotel is finished and the next one opens. Queued by the lobby's popup
// sequence; it destroys its queue placeholder when it goes, however it is closed.
class NewHotelState : public ScreenState {
public:
    static constexpr double kCloseMs = 150;
    static constexpr const char* kDescriptionKey = "new_hotel_des";
    static constexpr const char* kDescriptionFallback =
        "Your hotel has reached unprecedented heights! It is time to expand your business . The {0} is waiting for "
        "you. Good luck!";

    static NewHotelState& Build(engine::GameObject& state);

    engine::Weak<engine::GameObject> popupHolder;
    engine::Weak<engine::ui::Image> hotelImage;
    std::vector<std::string> hotelSprites{"hotel_1", "hotel_2", "hotel_3"};
    engine::Weak<engine::ui::Text> description, hotelName;

    void OnClickNext() { Close(); }

protected:
    void OnShow() override;
    void OnHide() override;
};

// "ComingSoonState": the last hotel is finished; more hotels are to come.
class ComingSoonState : public ScreenState {
public:
    static ComingSoonState& Build(engine::GameObject& state);

    engine::Weak<engine::GameObject> popupHolder;

    void OnClickOk() { Close(); }

protected:
    void OnShow() override;
    void OnHide() override;
};

}  // namespace game
