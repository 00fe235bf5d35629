#pragma once
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/Component.h"

namespace engine::ui {
class Image;
}

namespace game {

// Shows the picture of an item's saved upgrade level: sprites[level − 1].
class SpriteLevelController : public engine::Component, public IMessageHandle {
    BusSubscriptions messages_;

public:
    int id = 0;
    std::vector<std::string> sprites;
    // The sprite renderer; the image on this object when unset.
    engine::ui::Image* spriteRenderer = nullptr;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void Handle(const Message& message) override;
    void UpdateSprite();

private:
    bool subscribed_ = false;
};

}  // namespace game
