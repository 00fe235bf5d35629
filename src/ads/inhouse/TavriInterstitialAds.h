/*
 * Declares a view component for a still-image ad that holds the ad's data, its UI handles, a
 * countdown of kWaitTime seconds and the callbacks for close and click.
 */
#pragma once
#include <optional>

#include "ads/inhouse/AdCountDown.h"
#include "ads/inhouse/TavriVideoAds.h"

namespace game {

// A full-screen in-house image: shown for 5 s of real time before its close button appears.
class TavriInterstitialAds : public engine::Component {
public:
    static constexpr float kWaitTime = 5;

    static TavriInterstitialAds& Spawn(engine::GameObject* parent, const std::string& name, const backend::TavriAdsData& ad, AdsCallback onClose,
                                       AdReport onClickAd, AdReport onCloseAd);
    void Init(const backend::TavriAdsData& ad, AdsCallback onClose, AdReport onClickAd, AdReport onCloseAd);

    // Empty until an ad has been stored, so readers have to test it first.
    std::optional<backend::TavriAdsData> adsData;
    // Weak handles do not keep the UI objects alive, so a use has to check that the object still
    // exists.
    engine::Weak<engine::ui::Image> adsImage;
    engine::Weak<engine::ui::Button> closeBtn, installBtn;
    engine::Weak<engine::ui::Text> titleText;
    AdCountDown countDown{{}, {}, kWaitTime};
    std::optional<engine::Texture> texture;
    AdsCallback onClose;
    AdReport onClickAd, onCloseAd;

    void start() override;
    void OnClickAds();
    void OnClickClose();
    bool CountdownOver() const { return countdownOver_; }

private:
    engine::Routine CountDown();
    bool countdownOver_ = false, closed_ = false;
};

}  // namespace game
