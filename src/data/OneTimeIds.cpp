/*
 * Turns a kind and a value into one integer mark and looks it up in the record's tutorialsData
 * list. Reading accepts both the negative key and the older positive id, while writing adds only
 * the negative key.
 */
#include "data/OneTimeIds.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/GameData.h"

namespace game {

namespace {
constexpr int32_t kLevelDigits = 10;  // an item level takes one decimal digit of a hint value

bool contains(const std::vector<int>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

// Packs item and level into one value: item 12 at level 3 gives 123. The item limit keeps the
// largest result at 99999999, still inside one kind's span.
int32_t OneTimeIds::UpgradeHintValue(int32_t itemId, int32_t itemLevel) {
    if (itemLevel < 0 || itemLevel >= kLevelDigits || itemId < 0 || itemId >= kKindSpan / kLevelDigits)
        throw std::invalid_argument("no upgrade hint key for item " + std::to_string(itemId) + " level " +
                                    std::to_string(itemLevel));
    return itemId * kLevelDigits + itemLevel;
}

int32_t OneTimeIds::Key(OneTimeKind kind, int32_t value) {
    if (value < 0 || value >= kKindSpan)
        throw std::invalid_argument("one-time value " + std::to_string(value) + " out of range");
    // Upgrade hint 123 becomes -200000123. The highest kind, 4, reaches -499999999 at most, which
    // fits an int32_t.
    return -(static_cast<int32_t>(kind) * kKindSpan + value);
}

int32_t OneTimeIds::LegacyKey(OneTimeKind kind, int32_t value) {
    switch (kind) {
        // Splits the packed value again and adds the parts: 123 gives 12 + 3 = 15.
        case OneTimeKind::UpgradeHint: return value / kLevelDigits + value % kLevelDigits;
        case OneTimeKind::SecondChance: return kSecondChanceLegacyId;
        case OneTimeKind::Tutorial:
        case OneTimeKind::EventNotice: break;
    }
    return value;
}

bool OneTimeIds::Has(const GameData& data, OneTimeKind kind, int32_t value) {
    const auto& ids = data.tutorialsData;
    return contains(ids, Key(kind, value)) || contains(ids, LegacyKey(kind, value));
}

bool OneTimeIds::Mark(GameData& data, OneTimeKind kind, int32_t value) {
    if (Has(data, kind, value)) return false;
    data.tutorialsData.push_back(Key(kind, value));
    return true;
}

}  // namespace game
