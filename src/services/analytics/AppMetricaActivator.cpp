#include "services/analytics/AppMetricaActivator.h"

#include <cstdlib>

#include "engine/storage/Prefs.h"
#include "platform/appmetrica/AppMetrica.h"

namespace game {

bool AppMetricaActivator::FirstLaunch() { return engine::Prefs::get().getInt("FirstLaunch", 1) == 1; }

std::string AppMetricaActivator::ApiKey() {
    if (const char* key = std::getenv(kApiKeySetting); key && *key) return key;
    return "3c6f1a52-9d84-4b7e-a0c1-5e2f8d9b7a64";
}

void AppMetricaActivator::Activate() {
    platform::AppMetricaConfig config;
    config.apiKey = ApiKey();
    config.firstActivationAsUpdate = !FirstLaunch();
    config.minimal = true;
    platform::AppMetrica::get().activate(config);
}

}  // namespace game
