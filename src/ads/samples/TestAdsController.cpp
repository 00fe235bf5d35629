/*
 * Drives the ad test scene: a routine writes the client's total play time to a label, and two
 * methods show an interstitial or a video ad. Both mark the client paused before asking for the ad
 * and resumed in the closed callback.
 */
#include "ads/samples/TestAdsController.h"

#include "ads/inhouse/TavriAdManager.h"
#include "backend/TavriClient.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// Without a client the time reads as 0, and the two mark helpers do nothing.
int totalTimePlay() {
    auto* client = backend::TavriClient::GetInstance();
    return client ? client->GetTotalTimePlay() : 0;
}
void markPause() {
    if (auto* client = backend::TavriClient::GetInstance()) client->MarkApplicationPause();
}
void markResume() {
    if (auto* client = backend::TavriClient::GetInstance()) client->OnApplicationResume();
}
}  // namespace

void TestAdsController::start() { startRoutine(ShowTime()); }

engine::Routine TestAdsController::ShowTime() {
    for (;;) {
        // The label is held weakly and may go away while the routine runs, so it is tested on each
        // pass.
        if (textTime) textTime->setText(std::to_string(totalTimePlay()));
        co_await engine::waitRealtime(1);
    }
}

void TestAdsController::ShowInterstitial() {
    markPause();
    auto* manager = CustomAdsController::Instance();
    if (!manager) return;
    manager->ShowInterstitial([] { engine::log("Ad Interstitial completed"); },
                              [] {
                                  engine::log("Ad Interstitial closed");
                                  // The resume mark comes before the time is read, so the logged
                                  // total is taken from a resumed client.
                                  markResume();
                                  engine::log("CurrentTime: " + std::to_string(totalTimePlay()));
                              },
                              {}, {});
}

void TestAdsController::ShowVideoAds() {
    markPause();
    auto* manager = CustomAdsController::Instance();
    if (!manager) return;
    manager->ShowVideoAds([] { engine::log("User nhan thuong"); },
                          [] {
                              engine::log("Video Ad closed");
                              markResume();
                          },
                          {}, {});
}

}  // namespace game
