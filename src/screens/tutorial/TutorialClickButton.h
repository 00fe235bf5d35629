#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"
#include "screens/lobby/FeatureType.h"

namespace game {

// Buttons inside tutorials that do what the real button under the tutorial's mask would do; each
// finds its target on the current scene when tapped.
class TutorialClickButton : public engine::Component {
public:
    static constexpr double kPropSeconds = 1, kParticleSeconds = 2;
    static constexpr double kSwipeFirstMs = 800, kSwipePollMs = 100;

    std::string _prop = "TutorialProp";
    std::string clickParticle = "TutorialClickParticle";
    FeatureType featureType = FeatureType::Mission;
    engine::Weak<engine::GameObject> spawnPosTransform;
    bool hasClicked = false;

    void OnReturnMain();
    void OnClickMission();
    void OnClickMarket();
    void OnClickMap();
    void OnClickShop();
    void OnClickLuckyWheel();
    void OnClickSpinWheel();
    void OnClaimReward();
    void OnClickClaimGoldWorldMap();
    void SwipeMap(int leftToRight);
    void SpawnPropAndMove();

private:
    engine::GameObject* featureTarget() const;
    engine::Task<void> swipeWhenShown(bool leftToRight);
    std::vector<engine::Task<void>> tasks_;
};

// The second-chance tutorial's button: the buy button of the second-chance screen.
class SecondChanceTutorial : public engine::Component {
public:
    void OnClickSecondChance();
};

// A hotel-map zone index kept for scene data.
class SwitchZoneTutorial : public engine::Component {
public:
    int32_t zoneIndex = 2;
};

}  // namespace game
