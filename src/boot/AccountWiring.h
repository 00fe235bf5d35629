#pragma once
#include <memory>

namespace game {

class CloudRecord;

// Ties the sign-in services to the save and the scenes: the cloud copy's comparisons and
// adoption, the first sign-in's reward and the reload of the latest level. The sign-in and
// sign-out buttons are on the settings screen.
class AccountWiring {
public:
    // The save record the cloud copy compares, uploads and adopts.
    static std::shared_ptr<CloudRecord> MakeCloudRecord();
    static void WireOverlay();
    static constexpr const char* kRewardAdsName = "default";
    static constexpr int kRewardLook = 2;

    // The first sign-in's reward of an account, 20 gems under the id "login_reward", recorded in
    // the reward panel's pending grants and shown on the panel, or paid at once at a quit; false
    // while the save is not loaded.
    static bool PayLoginReward(bool atQuit);
    // The latest level current, the lobby's interface shown while nobody is signed in, and its
    // hotel reloaded, saving first.
    static void LoadLatestScene();
};

}  // namespace game
