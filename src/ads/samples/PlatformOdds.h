#pragma once
#include <string>

#include "engine/Component.h"

namespace game {

// Platform glue that does nothing on this platform or only logs.
class AdmobInitialization {
public:
    static void InitAdmobSDKVersion() {}
};

class AndroidToast : public engine::Component {
public:
    static void ShowToast(const std::string& message);
};

class ATTController : public engine::Component {
public:
    void awake() override {}
};

// Callbacks the attribution plugin calls by name on this object.
class WorkaroundAdIOS : public engine::Component {
public:
    void start() override;
    void onInviteLinkGenerated(const std::string& link);
    void onInviteLinkGeneratedFailure(const std::string& error);
    void onOpenStoreLinkGenerated(const std::string& link);
};

}  // namespace game
