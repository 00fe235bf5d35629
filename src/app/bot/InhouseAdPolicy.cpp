/*
 * Closes an in-house ad once its countdown is over, answering a video before an image.
 */
#include "app/bot/InhouseAdPolicy.h"

#include "ads/inhouse/TavriInterstitialAds.h"
#include "ads/inhouse/TavriVideoAds.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace app {

bool AnswerInhouseAd(const engine::Engine& engine, const ClickButton& click) {
    auto* video = engine.findObjectOfType<game::TavriVideoAds>();
    // The second search is skipped when a video is found, as the video would be answered first
    // anyway.
    return AnswerInhouseAd(video, video ? nullptr : engine.findObjectOfType<game::TavriInterstitialAds>(), click);
}

bool AnswerInhouseAd(game::TavriVideoAds* video, game::TavriInterstitialAds* image, const ClickButton& click) {
    if (video) {
        // During the countdown nothing is pressed, yet the ad still counts as answered.
        if (video->CountdownOver()) click(video->gameObject(), "CloseButton");
        return true;
    }
    if (image) {
        if (image->CountdownOver()) click(image->gameObject(), "CloseButton");
        return true;
    }
    return false;
}

}  // namespace app
