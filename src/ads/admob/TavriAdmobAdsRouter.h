#pragma once
#include <string>

#include "ads/admob/AdmobAdsRouter.h"
#include "ads/admob/TavriAdmobInitialization.h"

namespace game {

// The game's AdMob router: starts the AdMob SDK (once a run); its impression texts are empty.
class TavriAdmobAdsRouter : public AdmobAdsRouter {
public:
    void start() override {
        TavriAdmobInitialization::InitAdmobSDK();
        AdmobAdsRouter::start();
    }
    std::string GetTargetLevel() override { return ""; }
    std::string GetGroup() override { return ""; }
    std::string GetSubGroup() override { return ""; }
    std::string GetUserType() override { return ""; }
};

}  // namespace game
