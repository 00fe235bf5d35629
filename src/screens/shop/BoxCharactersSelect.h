#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ChangeCharactersPanel;

// One look's tile in the dress room: its picture, price and lock, and the buy, wear and worn
// buttons for the set shown; a tap on the tile previews the look.
class BoxCharactersSelect : public engine::Component {
public:
    static constexpr int kPlaceholder = 999;
    static constexpr float kPressedScale = 0.9f;

    // Builds a tile named `name` under `parent`.
    static BoxCharactersSelect& Build(engine::GameObject& parent, const std::string& name, int idSkin, int price);

    int idSkin = 0;
    int price = 0;
    engine::Weak<engine::GameObject> focus, lockImg;
    engine::Weak<engine::ui::Image> imageSprite;
    engine::Weak<engine::ui::Text> nameText;  // the look's name
    engine::Weak<engine::ui::Button> btnBuy, btnPutOn, btnWearing;
    engine::Weak<ChangeCharactersPanel> charactersPanel;
    bool isUnlock = false;

    void OnClickBuy();
    void OnClickPutOnSkin();
    void OnClickTestSkin();
    void SetStatusObject(bool shown, const std::string& sprite, int index);
    void CheckUseSkin();
    void DisableSkin() {}
    void OnPointerDown();
    void OnPointerUp();

private:
    bool owned() const;
    void wear();
};

}  // namespace game
