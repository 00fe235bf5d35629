/*
 * Builds, runs and closes a full-screen image ad. Spawn creates the object tree, wires the buttons
 * and stores the ad and callbacks through Init; start decodes the picture and launches CountDown.
 * The close button stays hidden until the countdown has ended, and OnClickClose tests for that
 * again itself. Closing reports the ad, destroys the object and then runs the caller's callback.
 */
#include "ads/inhouse/TavriInterstitialAds.h"

#include "backend/ads/TavriAds.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

TavriInterstitialAds& TavriInterstitialAds::Spawn(engine::GameObject* parent, const std::string& name, const backend::TavriAdsData& ad,
                                                  AdsCallback onClose, AdReport onClickAd, AdReport onCloseAd) {
    auto& engine = engine::Engine::current();
    engine::GameObject& root = parent ? parent->createChild(name) : engine.createObject(name);
    // Only a root without a parent is kept across scene loads here; a child shares the fate of its
    // parent.
    if (!parent) engine.dontDestroyOnLoad(root);
    auto& view = root.addComponent<TavriInterstitialAds>();
    auto& image = root.createChild("InstallButton");
    view.adsImage = &image.addComponent<engine::ui::Image>();
    auto& install = image.addComponent<engine::ui::Button>();  // a tap on the image is the install tap
    view.installBtn = &install;
    view.titleText = &root.createChild("Title").addComponent<engine::ui::Text>();
    view.countDown.text = &root.createChild("CountDown").addComponent<engine::ui::Text>();
    view.countDown.circle = &root.createChild("CountDownCircle").addComponent<engine::ui::Image>("circle");
    view.closeBtn = &root.createChild("CloseButton").addComponent<engine::ui::Button>();
    // The listeners hold the view weakly, so a tap delivered after its destruction does nothing.
    engine::Weak<TavriInterstitialAds> self(view);
    view.closeBtn->addClickListener([self] {
        if (auto* v = self.get()) v->OnClickClose();
    });
    install.addClickListener([self] {
        if (auto* v = self.get()) v->OnClickAds();
    });
    // Has to happen before start runs, because start reads adsData to load the picture.
    view.Init(ad, std::move(onClose), std::move(onClickAd), std::move(onCloseAd));
    return view;
}

void TavriInterstitialAds::Init(const backend::TavriAdsData& ad, AdsCallback close, AdReport click, AdReport closeReport) {
    adsData = ad;
    onClose = std::move(close);
    onClickAd = std::move(click);
    onCloseAd = std::move(closeReport);
}

void TavriInterstitialAds::start() {
    if (adsData) {
        texture = adsData->IsAdsAvaiable() ? engine::Media::decodeImage(adsData->GetAdsPath()) : std::nullopt;
        if (texture && adsImage) {
            adsImage->setSprite(adsData->fileName);
            if (titleText)
                titleText->setText("Image " + adsData->fileName + ", " + std::to_string(texture->width) + "x" + std::to_string(texture->height));
        } else if (adsImage) {
            // Without a usable picture the whole image object is switched off, and the install
            // button with it, since both sit on the same object. The countdown still runs, so the
            // user can close the ad.
            adsImage->gameObject().setActive(false);
        }
    }
    startRoutine(CountDown());
}

engine::Routine TavriInterstitialAds::CountDown() {
    if (closeBtn) closeBtn->gameObject().setActive(false);
    if (countDown.circle) countDown.circle->gameObject().setActive(true);
    // Starts the count from zero, whatever the field held before.
    countDown.elapsed = 0;
    while (countDown.Running()) co_await countDown.Tick();
    countDown.Clear();
    if (closeBtn) closeBtn->gameObject().setActive(true);
    // Opens the way for OnClickClose, which ignores every call made before this point.
    countdownOver_ = true;
}

void TavriInterstitialAds::OnClickAds() {
    if (!adsData) return;
    // A tap is reported here even when no onClickAd is set. It neither waits for the countdown nor
    // closes the ad.
    backend::TavriAds::ActionAds(backend::ActionAdsData::AdsActionType::Click, adsData->type, adsData->id);
    if (onClickAd) onClickAd(*adsData);
}

void TavriInterstitialAds::OnClickClose() {
    // closed_ makes closing happen once: a second tap would otherwise report the ad and run
    // onClose again.
    if (closed_ || !countdownOver_) return;
    closed_ = true;
    if (adsData && onCloseAd) onCloseAd(*adsData);
    engine::destroy(gameObject());
    // onClose is the caller's code; a std::exception from it is logged and ends here instead of
    // reaching the button's click handling.
    try {
        if (onClose) onClose();
    } catch (const std::exception& e) {
        engine::logError(std::string("[TavriInterstitialAds] close: ") + e.what());
    }
}

}  // namespace game
