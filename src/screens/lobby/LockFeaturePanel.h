#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "screens/lobby/FeatureType.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct LevelData;

// The level of hotel 1 at which a feature opens; the lobby's gates use the same numbers as
// counts of levels passed over all hotels.
int FeatureUnlockLevelNumber(FeatureType feature);
// "Opens after 11 levels won": the label of a gate that counts the levels won over all hotels.
std::string UnlockAfterWinsText(int wins);

// "LockFeatureState": a locked feature's name, picture and the level that opens it, with Go (to
// the play panel) and Close. It leaves the currency bar alone.
class LockFeaturePanel : public ScreenState {
public:
    static constexpr double kCloseMs = 250;
    static constexpr size_t kFeatures = 5;
    static constexpr const char* kDescriptionKey = "lock_feature_tut";

    static LockFeaturePanel& Build(engine::GameObject& state);
    // The level record of hotel 1 that opens the feature; none when the table has no such level.
    static std::shared_ptr<LevelData> GetFeatureUnlockLevel(FeatureType featureType);

    std::array<std::string, kFeatures> featureSprites{"feature_mission", "feature_market", "feature_map",
                                                      "feature_lucky_wheel", "feature_dress_room"};
    std::array<std::string, kFeatures> featureName{"daily_mission", "market", "map", "lucky_wheel", "dress_room"};
    engine::Weak<engine::ui::Image> unlockImage;
    engine::Weak<engine::ui::Text> title, description;
    engine::Weak<engine::GameObject> buttonGotoUnlock;

    void Init(FeatureType featureType);
    void OnClickGo();
    void OnClickClose();

protected:
    std::string CloseTo() const override { return closeTo_; }

private:
    std::string closeTo_;
};

}  // namespace game
