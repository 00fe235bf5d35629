#pragma once
#include "app/bot/LobbyPopupPolicy.h"

namespace engine {
class Engine;
}
namespace game {
class TavriInterstitialAds;
class TavriVideoAds;
}

namespace app {

// An in-house ad on screen: the bot waits out its countdown (a video's reward) and closes it.
// True while such an ad is shown.
bool AnswerInhouseAd(const engine::Engine& engine, const ClickButton& click);
// The same for the video and the image ad on screen now (null when none).
bool AnswerInhouseAd(game::TavriVideoAds* video, game::TavriInterstitialAds* image, const ClickButton& click);

}  // namespace app
