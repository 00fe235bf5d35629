/*
 * Decides what to do about an in-house ad: wait, or press its CloseButton. True means an ad was
 * found, even when nothing was pressed, so a caller can ask again later; false means there was
 * none.
 */
#include "app/InhouseAdPolicy.h"

#include "ads/inhouse/TavriInterstitialAds.h"
#include "ads/inhouse/TavriVideoAds.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Media.h"

namespace app {

bool AnswerInhouseAd(const engine::Engine& engine, bool watchToEnd, const ClickButton& click) {
    auto* video = engine.findObjectOfType<game::TavriVideoAds>();
    // A video wins, so the image ad is searched for only without one.
    return AnswerInhouseAd(video, video ? nullptr : engine.findObjectOfType<game::TavriInterstitialAds>(), watchToEnd, click);
}

bool AnswerInhouseAd(game::TavriVideoAds* video, game::TavriInterstitialAds* image, bool watchToEnd,
                     const ClickButton& click) {
    if (video) {
        if (!video->CountdownOver()) return true;
        const bool playing = video->videoPlayer && video->videoPlayer->isPlaying();
        // Waits only while the video plays; once it stops, the ad is closed even without a reward.
        if (watchToEnd && playing && !video->RewardEarned()) return true;
        click(video->gameObject(), "CloseButton");
        return true;
    }
    if (image) {
        if (image->CountdownOver()) click(image->gameObject(), "CloseButton");
        return true;
    }
    return false;
}

}  // namespace app
