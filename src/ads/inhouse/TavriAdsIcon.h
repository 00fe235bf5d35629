#pragma once
#include <functional>
#include <optional>

#include "ads/inhouse/TavriVideoAds.h"

namespace game {

// The small icon ad: after `delay` seconds of real time it shows the icon slot's ad, or asks for one.
class TavriAdsIcon : public engine::Component {
public:
    static constexpr float kDefaultDelay = 10;
    using OpenAd = std::function<void(const std::optional<backend::TavriAdsData>&)>;

    std::optional<backend::TavriAdsData> adsData;
    engine::Weak<engine::ui::Image> adsImage;
    engine::Weak<engine::GameObject> iconBackground;
    std::optional<engine::Texture> texture;
    float delay = kDefaultDelay;
    // Each defaults to the in-house controller's.
    std::function<std::optional<backend::TavriAdsData>(backend::TavriAdsType)> requestGetAdsData;
    std::function<void()> requestLoadAd;
    std::function<void(OpenAd)> requestShowAd;
    AdReport onClickAd;

    void start() override;
    void OnClickAds();

private:
    engine::Routine Show();
    void ShowTexture(const std::optional<backend::TavriAdsData>& ad);
};

}  // namespace game
