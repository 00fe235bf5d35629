/*
 * Picks the image's sprite by hotel number whenever the component is enabled. The number comes
 * from the worldIndex callback if set, else from the active scene's name, else from the current
 * level's chapter.
 */
#include "simulation/visuals/SpriteHotelController.h"

#include <charconv>
#include <string>

#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
// The integer after the first '_'; false when there is none or it is not a whole number.
bool numberAfterUnderscore(const std::string& name, int& out) {
    auto pos = name.find('_');
    if (pos == std::string::npos) return false;
    const char* first = name.data() + pos + 1;
    const char* last = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    // The whole rest must be digits, with an optional minus: "Hotel_3" gives 3, while "Hotel_3b"
    // and "Hotel_1_2" fail because parsing stops early.
    return ec == std::errc() && ptr == last;
}
}  // namespace

void SpriteHotelController::awake() {
    if (!image) image = getComponent<engine::ui::Image>();
}

int SpriteHotelController::HotelShown() {
    int world = 0;
    if (auto* scene = engine::Engine::current().activeScene(); scene && numberAfterUnderscore(scene->name(), world))
        return world;
    auto* levels = LevelDataController::Required("SpriteHotelController");
    // 0 stands for no known hotel; onEnable rejects it with a warning.
    return levels && levels->currentLevel ? levels->currentLevel->chapter : 0;
}

void SpriteHotelController::onEnable() {
    if (!image) return;
    const int world = worldIndex ? worldIndex() : HotelShown();
    // Numbers below 1 are ruled out before the cast, which would turn a negative into a huge
    // index. On a rejected number the image keeps its sprite.
    if (world < 1 || static_cast<size_t>(world) > sprites.size()) {
        engine::logWarning("SpriteHotelController: no sprite for hotel " + std::to_string(world) + " on " +
                           gameObject().name());
        return;
    }
    // Hotels count from 1 and the list from 0, so hotel 1 uses sprites[0].
    image->setSprite(sprites[static_cast<size_t>(world) - 1]);
}

}  // namespace game
