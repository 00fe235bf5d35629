#pragma once
#include <optional>
#include <string>

#include "ads/appopen/AOAConfig.h"
#include "ads/appopen/AppOpenRouter.h"

namespace game {

// The game's app-open router: its gate is "aoa_config" (shared with the MAX app-open ad), the
// player class and the level reached; its impression texts are empty.
class TavriAppOpenRouter : public AppOpenRouter {
public:
    static constexpr const char* kLog = "[TavriAppOpenRouter]";

    const std::optional<AOAConfig>& aoaConfig() const { return aoaConfig_; }

protected:
    void OnCreate() override;
    const char* LogPrefix() const override { return kLog; }
    bool GetCanShow() override;
    std::string GetTargetLevel() override { return ""; }
    std::string GetGroup() override { return ""; }
    std::string GetSubGroup() override { return ""; }
    std::string GetUserType() override { return ""; }
    bool IsRewardOrInterClicked() override { return true; }
    bool AllowShowAOAWhenClickAds() override { return true; }
    void ReleaseMarkAdClick() override {}

private:
    std::optional<AOAConfig> aoaConfig_;
};

}  // namespace game
