#pragma once
#include <functional>
#include <optional>

#include "ads/inhouse/AdCountDown.h"
#include "ads/inhouse/AdsEvents.h"
#include "backend/ads/TavriAdsStore.h"
#include "engine/Component.h"
#include "engine/storage/Media.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

using AdReport = std::function<void(const backend::TavriAdsData&)>;

// A full-screen rewarded in-house video: plays its file, counts down 15 s of real time, then
// shows the close and install buttons and pays the reward, whether or not the video has ended.
class TavriVideoAds : public engine::Component {
public:
    static constexpr float kWaitTime = 15;
    static constexpr int kRenderWidth = 1920, kRenderHeight = 1080;

    // A new view under parent (a persistent root when none).
    static TavriVideoAds& Spawn(engine::GameObject* parent, const std::string& name, const backend::TavriAdsData& ad, AdsCallback onUserEarnedReward,
                                AdsCallback onClose, AdReport onClickAd, AdReport onCloseAd);
    void Init(const backend::TavriAdsData& ad, AdsCallback onUserEarnedReward, AdsCallback onClose, AdReport onClickAd, AdReport onCloseAd);

    std::optional<backend::TavriAdsData> adsData;
    engine::Weak<engine::VideoPlayer> videoPlayer;
    engine::Weak<engine::ui::Button> closeBtn, installBtn;
    engine::Weak<engine::ui::Text> titleText;
    engine::Weak<engine::ui::Image> videoImage;
    AdCountDown countDown{{}, {}, kWaitTime};
    std::optional<engine::Texture> renderTexture;
    AdsCallback onClose, onUserEarnedReward;
    AdReport onClickAd, onCloseAd;
    int width = kRenderWidth, height = kRenderHeight;

    void start() override;
    void OnClickAds();
    void OnClickClose();
    bool CountdownOver() const { return countdownOver_; }
    bool RewardEarned() const { return rewarded_; }

private:
    engine::Routine CountDown();
    void TryReward();
    bool countdownOver_ = false, rewarded_ = false, closed_ = false;
};

}  // namespace game
