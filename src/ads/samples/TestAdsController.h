#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::ui {
class Text;
}

namespace game {

// The ad test scene's buttons: ads through the SDK's own manager around the client's pause marks.
class TestAdsController : public engine::Component {
public:
    engine::Weak<engine::ui::Text> textTime;

    void start() override;
    void ShowInterstitial();
    void ShowVideoAds();

private:
    engine::Routine ShowTime();
};

}  // namespace game
