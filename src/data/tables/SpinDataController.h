#pragma once
#include <optional>
#include <random>
#include <string>

#include "engine/RandomSource.h"
#include "engine/Singleton.h"
#include "data/tables/Packs.h"

namespace game {

// The lucky wheel's prize packs and the daily spin count.
class SpinDataController : public engine::Singleton<SpinDataController> {
public:
    static constexpr const char* kKey = "spin_packs";
    static constexpr const char* kCountKey = "CountSpinInDay_LuckyWhell";
    static constexpr const char* kDayKey = "CountDay_Spin";

    std::optional<Packs> spinPacks;  // nullopt when no table could be read

    void Load();
    int countSpinInDay() const;
    void SetCountSpinInDay(int count);
    int CountDay() const;
    void SetCountDay(int day);
    // Seconds from now until 23:59:59 today.
    double TimeCountDown() const;
    // Resets the spin count when the stored day differs from today's day of the year.
    void ResetOnNewDay(int today);

    // The wheel's draws, from the run's random source; tests may seed it.
    std::mt19937& Random() { return random_; }

protected:
    void onRegistered() override;

private:
    std::mt19937 random_ = engine::RandomSource::Seeded("wheel");
};

}  // namespace game
