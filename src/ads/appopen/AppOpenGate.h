#pragma once
#include <optional>
#include <string>

#include "ads/appopen/AOAConfig.h"

namespace engine {
class Engine;
}

namespace game {

// What the two app-open paths (MAX and AdMob) share: the "aoa_config" record, read once a run by
// whichever asks first; the player's class and level against it; and one claim per return to the
// foreground, refused while any full-screen ad or the consent window is up and for a cooldown
// after a full-screen ad or an app-open ad (lives with its engine).
class AppOpenGate {
public:
    // Real time after the last full-screen ad left the screen, or the last app-open show began,
    // during which no app-open ad shows.
    static constexpr double kCooldownSeconds = 30;
    static constexpr int kMaxPlayerClass = 2;

    explicit AppOpenGate(engine::Engine&) {}
    static AppOpenGate& get();

    // The record; read on the first call (logged with the caller's prefix), then kept.
    const std::optional<AOAConfig>& Config(const std::string& logPrefix);
    // Sets the record for the rest of the run in place of "aoa_config".
    void Use(std::optional<AOAConfig> config) {
        read_ = true;
        config_ = config;
    }
    // The record allows the player's class and the level the player plays next.
    bool LevelAllows(const std::string& logPrefix);
    // A full-screen ad (MAX, AdMob, the ads service's rewarded show) or the consent window is up.
    static bool FullScreenBusy();
    bool CoolingDown() const;
    // Claims the show of an app-open ad now: false, logged, while busy or cooling down.
    bool TryClaim(const std::string& logPrefix);

private:
    bool read_ = false;
    std::optional<AOAConfig> config_;
    double lastClaim_ = -1;
};

}  // namespace game
