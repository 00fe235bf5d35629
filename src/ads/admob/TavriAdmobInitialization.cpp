/*
 * Starts the AdMob SDK at most once for each engine and records the status it reports.
 */
#include "ads/admob/TavriAdmobInitialization.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

TavriAdmobInitialization& TavriAdmobInitialization::get() {
    return engine::Engine::current().service<TavriAdmobInitialization>();
}

void TavriAdmobInitialization::InitAdmobSDK() {
    auto& self = get();
    if (self.started_) return;  // one start a run
    // Set before Initialize, so a second call does nothing even while the first still waits for
    // its callback.
    self.started_ = true;
    engine::log("AdmobSdk - Initialization");
    platform::MobileAds::get().Initialize([](const platform::InitializationStatus& status) {
        auto& init = get();
        // Stored before the flag, so code that sees isInitSuccess also finds a status.
        init._initStatus = status;
        init.isInitSuccess = true;
        engine::log("AdmobSdk - Init Success");
    });
}

bool TavriAdmobInitialization::IsNewUser() { return engine::Prefs::get().getInt(kIsNewUserKey, 1) == 1; }

}  // namespace game
