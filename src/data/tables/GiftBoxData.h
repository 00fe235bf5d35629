#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Singleton.h"

namespace game {

struct GiftBoxBonus {
    int idBonus = 0;  // a reward kind
    int amount = 0;
};

// A box that is full at one level of its hotel.
struct GiftBoxModel {
    int levelBonus = 0;
    std::vector<GiftBoxBonus> arrGiftBoxBonus;
};

struct GiftBoxHotel {
    int idHotel = 0;
    std::vector<GiftBoxModel> arrGiftBoxModel;
};

// The gift-box table.
struct GiftBoxDatas {
    std::vector<GiftBoxHotel> arrGiftBoxHotel;
    // Throws std::runtime_error when the text is not a gift-box table.
    static GiftBoxDatas Parse(const std::string& text);
    // Compact JSON of the table, members in table order.
    std::string ToJson() const;
    const GiftBoxHotel* Hotel(int idHotel) const;
};

// The hotel gift boxes and their claim marks.
class GiftBoxData : public engine::Singleton<GiftBoxData> {
public:
    static constexpr const char* kKey = "gift_box_data";
    static constexpr const char* kClaimKeyPrefix = "IsClaimGiftBox_";
    static constexpr const char* kCountKeyPrefix = "CountClaim_GiftBox_";

    std::optional<GiftBoxDatas> giftBoxDatas;  // nullopt when no table could be read

    void Load();
    bool isClaim(int idHotel, int levelBonus) const;
    void SetHaveClaim(int idHotel, int levelBonus);
    void updateCountClaim(int idHotel, int countClaim);
    static std::string ClaimKey(int idHotel, int levelBonus);

protected:
    void onRegistered() override { Load(); }
};

}  // namespace game
