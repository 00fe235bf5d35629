#pragma once
#include <string>

#include "ads/MaxAdsRouter.h"

namespace game {

// The game's MAX router: also starts the MAX SDK and the AppsFlyer SDK and reports their start-up
// as technical events. Its impression texts are empty.
class TavriMaxAdsRouter : public MaxAdsRouter {
public:
    static constexpr const char* kLog = "[TavriMaxAdsRouter] ";

    std::string GetTargetLevel() override { return ""; }
    std::string GetGroup() override { return ""; }
    std::string GetSubGroup() override { return ""; }
    std::string GetUserType() override { return ""; }

    void onDestroy() override;

protected:
    void Start() override;

private:
    void OnSdkInitialized();
    int initListener_ = 0;
};

}  // namespace game
