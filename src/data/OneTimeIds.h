#pragma once
#include <cstdint>

namespace game {

class GameData;

// Kinds of one-time marks kept in the record's tutorial id list.
enum class OneTimeKind : int32_t {
    Tutorial = 1,      // a tutorial holder or tutorial event, by its id
    UpgradeHint = 2,   // the upgrade panel's hint for (item id, item level)
    SecondChance = 3,  // the continue offer's free first time
    EventNotice = 4,   // the reputation event's notices, by their id
};

// The one registry of one-time ids. Marks are written as negative keys, one range per kind, so
// kinds never collide; the positive ids older saves hold (tutorial ids, 7, 300001, 300002, and
// item id + level for upgrade hints) still read as marked.
class OneTimeIds {
public:
    static constexpr int32_t kKindSpan = 100000000;  // values of one kind: 0 .. kKindSpan - 1
    static constexpr int32_t kSecondChanceLegacyId = 7;

    // The collision-free key of a mark; throws std::invalid_argument for a value out of range.
    static int32_t Key(OneTimeKind kind, int32_t value);
    // The id older saves hold for a mark.
    static int32_t LegacyKey(OneTimeKind kind, int32_t value);
    static int32_t UpgradeHintValue(int32_t itemId, int32_t itemLevel);

    static bool Has(const GameData& data, OneTimeKind kind, int32_t value);
    // Adds the mark when missing; true when it was added (the caller saves).
    static bool Mark(GameData& data, OneTimeKind kind, int32_t value);

    static bool HasUpgradeHint(const GameData& data, int32_t itemId, int32_t itemLevel) {
        return Has(data, OneTimeKind::UpgradeHint, UpgradeHintValue(itemId, itemLevel));
    }
    static bool MarkUpgradeHint(GameData& data, int32_t itemId, int32_t itemLevel) {
        return Mark(data, OneTimeKind::UpgradeHint, UpgradeHintValue(itemId, itemLevel));
    }
};

}  // namespace game
