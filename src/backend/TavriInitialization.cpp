/*
 * Brings the client up in two steps: settings become a persistent client, then the fetched
 * configuration sets its environment and starts Init(). The second step does nothing without a
 * real client or with autoInit off.
 */
#include "backend/TavriInitialization.h"

#include "backend/TavriCore.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace backend {

namespace {
// A decoy counts as no client here, so Settings() falls back to the asset and Initialized() stays
// false.
TavriCore* realClient() {
    auto* core = TavriCore::TryInstance();
    return core && !core->isDecoy() ? core : nullptr;
}
}  // namespace

TavriCore* TavriInitialization::LoadSettings(const std::optional<std::string>& settingsFile) {
    TavriCore::Initialize();
    return CreateClient(settingsFile ? TavriSettings::LoadFromFile(*settingsFile) : TavriSettings::LoadSettings());
}

TavriCore* TavriInitialization::CreateClient(const std::optional<TavriSettings>& settings) {
    if (!settings) {
        engine::logError("Tavri Setting is not created");
        return nullptr;
    }
    if (settings->appId.empty()) {
        engine::logError("Tavri AppId is null or empty");
        return nullptr;
    }
    auto& object = engine::Engine::current().createObject("TavriObject");
    auto& client = object.addComponent<TavriCore>();
    // Checked before any settings are applied, because a newcomer that lost the slot has already
    // been marked for destruction in awake().
    if (TavriCore::TryInstance() != &client) return nullptr;  // another client was there first
    client.ApplySettings(*settings);
    client.SetFirebaseInfo(settings->firebaseSDKVersion);
    TavriClient::SetInstance(&client);
    return &client;
}

void TavriInitialization::GetTavriConfig() {
    TavriCore* client = realClient();
    if (!client || !client->settings().autoInit) return;
    // The answer may arrive after the client is gone; the weak handle then turns the callback into
    // a no-op.
    engine::Weak<TavriCore> weak(client);
    client->GetConfig([weak](const ConfigResponse& config) {
        if (auto* c = weak.get()) {
            c->SetEnvironment(config.environment);
            c->Init();
        }
    });
}

std::optional<TavriSettings> TavriInitialization::Settings() {
    if (auto* client = realClient()) return client->settings();
    return TavriSettings::LoadSettings();
}

bool TavriInitialization::Initialized() { return realClient() != nullptr; }

}  // namespace backend
