/*
 * Shows an icon ad once, after a delay. start hides the background and launches Show, which either
 * finds an ad and asks for its display or requests a load and stops. The display step calls back
 * into ShowTexture, and taps arrive at OnClickAds. Each request to the outside uses its hook if
 * one is set and AdInhouseController otherwise.
 */
#include "ads/inhouse/TavriAdsIcon.h"

#include "ads/inhouse/AdInhouseController.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

using backend::TavriAdsType;

void TavriAdsIcon::start() {
    if (iconBackground) iconBackground->setActive(false);
    startRoutine(Show());
}

engine::Routine TavriAdsIcon::Show() {
    co_await engine::waitRealtime(delay);
    auto get = requestGetAdsData ? requestGetAdsData : [](TavriAdsType type) -> std::optional<backend::TavriAdsData> {
        auto* c = AdInhouseController::Instance();
        return c ? c->GetAdsData(type) : std::nullopt;
    };
    adsData = get(TavriAdsType::Icon);
    if (!adsData) {
        if (iconBackground) iconBackground->setActive(false);
        if (requestLoadAd) requestLoadAd();
        else if (auto* c = AdInhouseController::Instance()) c->LoadIconAd();
        // The routine ends here without waiting for the load, so this run does not show an ad that
        // arrives later.
        co_return;
    }
    // The callback may be run after the icon has been destroyed, so it must not hold a plain
    // `this`.
    engine::Weak<TavriAdsIcon> self(this);
    OpenAd shown = [self](const std::optional<backend::TavriAdsData>& ad) {
        if (auto* icon = self.get()) icon->ShowTexture(ad);
    };
    if (requestShowAd) requestShowAd(shown);
    else if (auto* c = AdInhouseController::Instance()) c->OnShowIconAd(shown);
}

void TavriAdsIcon::ShowTexture(const std::optional<backend::TavriAdsData>& ad) {
    // No ad, an unavailable file and a failed decode all leave the texture empty, which hides the
    // background below.
    texture = ad && ad->IsAdsAvaiable() ? engine::Media::decodeImage(ad->GetAdsPath()) : std::nullopt;
    if (texture && adsImage) adsImage->setSprite(ad->fileName);
    if (iconBackground) iconBackground->setActive(texture.has_value());
}

void TavriAdsIcon::OnClickAds() {
    // Empty until Show has found an ad, so earlier taps do nothing.
    if (!adsData) return;
    backend::TavriAds::ActionAds(backend::ActionAdsData::AdsActionType::Click, adsData->type, adsData->id);
    if (onClickAd) onClickAd(*adsData);
    else if (auto* c = AdInhouseController::Instance()) c->OnClickAd(*adsData);
}

}  // namespace game
