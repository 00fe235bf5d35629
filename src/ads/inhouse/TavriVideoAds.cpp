/*
 * Builds and runs a full-screen video ad. Spawn assembles the child objects, wires the buttons and
 * passes the ad to Init; start then tries to play the video and launches the countdown routine.
 * The routine hides both buttons, waits, shows them again and sets the flag that reward and close
 * both test. Init has to come before start, which reads the stored ad. The rewarded and closed
 * flags limit those two steps to one run per view.
 */
#include "ads/inhouse/TavriVideoAds.h"

#include <cmath>

#include "backend/ads/TavriAds.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// Rounds up, so 14.2 gives "15 s" while an exact 15.0 stays "15 s".
std::string wholeSeconds(double s) { return std::to_string(static_cast<long>(std::ceil(s))) + " s"; }
}  // namespace

TavriVideoAds& TavriVideoAds::Spawn(engine::GameObject* parent, const std::string& name, const backend::TavriAdsData& ad, AdsCallback onUserEarnedReward,
                                    AdsCallback onClose, AdReport onClickAd, AdReport onCloseAd) {
    auto& engine = engine::Engine::current();
    engine::GameObject& root = parent ? parent->createChild(name) : engine.createObject(name);
    // A view with a parent lives under that object; only a root has to be marked to outlast a
    // scene load.
    if (!parent) engine.dontDestroyOnLoad(root);
    auto& view = root.addComponent<TavriVideoAds>();
    auto& video = root.createChild("Video");
    view.videoPlayer = &video.addComponent<engine::VideoPlayer>();
    view.videoImage = &video.addComponent<engine::ui::Image>();
    view.titleText = &root.createChild("Title").addComponent<engine::ui::Text>();
    view.countDown.text = &root.createChild("CountDown").addComponent<engine::ui::Text>();
    view.countDown.circle = &root.createChild("CountDownCircle").addComponent<engine::ui::Image>("circle");
    auto& close = root.createChild("CloseButton");
    view.closeBtn = &close.addComponent<engine::ui::Button>();
    auto& install = root.createChild("InstallButton");
    view.installBtn = &install.addComponent<engine::ui::Button>();
    // The listeners capture a weak handle, so a click that arrives after the view is gone does
    // nothing.
    engine::Weak<TavriVideoAds> self(view);
    view.closeBtn->addClickListener([self] {
        if (auto* v = self.get()) v->OnClickClose();
    });
    view.installBtn->addClickListener([self] {
        if (auto* v = self.get()) v->OnClickAds();
    });
    view.Init(ad, std::move(onUserEarnedReward), std::move(onClose), std::move(onClickAd), std::move(onCloseAd));
    return view;
}

void TavriVideoAds::Init(const backend::TavriAdsData& ad, AdsCallback reward, AdsCallback close, AdReport click, AdReport closeReport) {
    adsData = ad;
    onUserEarnedReward = std::move(reward);
    onClose = std::move(close);
    onClickAd = std::move(click);
    onCloseAd = std::move(closeReport);
}

void TavriVideoAds::start() {
    // The checks run left to right, so play is reached only with a stored, available ad and a
    // living player. If one of them fails, only the title changes.
    if (adsData && adsData->IsAdsAvaiable() && videoPlayer && videoPlayer->play(adsData->GetAdsPath(), width, height)) {
        renderTexture = engine::Texture{adsData->GetAdsPath(), width, height};
        if (videoImage) videoImage->setSprite(adsData->fileName);
        if (titleText) titleText->setText("Video " + adsData->fileName + ", " + wholeSeconds(videoPlayer->duration()));
    } else if (titleText) {
        titleText->setText("Video cannot play");
    }
    // Runs in both cases: even with a video that cannot play, the buttons appear and the reward is
    // paid after the wait.
    startRoutine(CountDown());
}

engine::Routine TavriVideoAds::CountDown() {
    if (closeBtn) closeBtn->gameObject().setActive(false);
    if (installBtn) installBtn->gameObject().setActive(false);
    // Restarts the wait from zero, giving the full kWaitTime.
    countDown.elapsed = 0;
    while (countDown.Running()) co_await countDown.Tick();
    countDown.Clear();
    if (closeBtn) closeBtn->gameObject().setActive(true);
    if (installBtn) installBtn->gameObject().setActive(true);
    // Has to be set before TryReward, which returns at once while it is false. OnClickClose
    // ignores clicks until then too.
    countdownOver_ = true;
    TryReward();
}

void TavriVideoAds::TryReward() {
    if (rewarded_ || closed_ || !countdownOver_) return;
    // Set before the callback runs, so a callback that throws or leads back here cannot pay a
    // second time.
    rewarded_ = true;
    try {
        if (onUserEarnedReward) onUserEarnedReward();
    } catch (const std::exception& e) {
        engine::logError(std::string("[TavriVideoAds] reward: ") + e.what());
    }
}

// Leaves the view open and keeps no flag, so each further click is reported again.
void TavriVideoAds::OnClickAds() {
    if (!adsData) return;
    backend::TavriAds::ActionAds(backend::ActionAdsData::AdsActionType::Click, adsData->type, adsData->id);
    if (onClickAd) onClickAd(*adsData);
}

void TavriVideoAds::OnClickClose() {
    if (closed_ || !countdownOver_) return;
    // Marks the view closed before the teardown and the callbacks, so a second click, or one
    // raised from a callback, returns at the top.
    closed_ = true;
    renderTexture.reset();
    if (videoPlayer) videoPlayer->stop();
    engine::destroy(gameObject());
    if (adsData && onCloseAd) onCloseAd(*adsData);
    try {
        if (onClose) onClose();
    } catch (const std::exception& e) {
        engine::logError(std::string("[TavriVideoAds] close: ") + e.what());
    }
}

}  // namespace game
