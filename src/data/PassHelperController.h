#pragma once
#include <string>
#include <vector>

#include "engine/Singleton.h"

namespace game {

// Easier play after a number of consecutive losses.
struct HelperData {
    int id = 0;  // consecutive losses; the entry 4 also serves every count above 4
    int speedMult = 0;
    int maxQueue = 0;
    int orderIntervalPlus = 0;
    int workTimeMult = 0;
    int greenTimePlus = 0;
};

// The help table.
class PassHelperController : public engine::Singleton<PassHelperController> {
public:
    static constexpr const char* kKey = "guarantee_pass_data";
    static constexpr int kLastCount = 4;

    const std::vector<HelperData>& passHelpers() const { return helpers_; }
    // Replaces the table by a text ({"passHelpers": [...]}); throws std::runtime_error when malformed.
    void Parse(const std::string& text);
    void Load();
    // The entry for this loss count (entry 4 above 4); null when the table has none.
    const HelperData* GetHelperData(int lostCount) const;

protected:
    void onRegistered() override { Load(); }

private:
    std::vector<HelperData> helpers_;
};

}  // namespace game
