/*
 * Reads the gift-box table, writes it back as JSON and records which boxes were claimed. The table
 * nests hotels, then models with a bonus level, then bonuses, and Parse and ToJson walk it in the
 * same shape with the same names. Claims live apart from it in Prefs, under keys built from hotel
 * and level, so reloading the table does not touch them.
 */
#include "data/tables/GiftBoxData.h"

#include "data/tables/TableJson.h"
#include "data/tables/TableSource.h"
#include "engine/storage/Prefs.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

using nlohmann::ordered_json;
using tablejson::Read;

// Each hotel and model is filled as a local and moved into its parent once complete; if a read
// throws, nothing half-built is returned.
GiftBoxDatas GiftBoxDatas::Parse(const std::string& text) {
    auto j = tablejson::ParseObject(text, "gift-box table");
    GiftBoxDatas data;
    for (const auto& h : tablejson::Array(j, "arrGiftBoxHotel")) {
        const auto& hotelJson = tablejson::Object(h, "arrGiftBoxHotel");
        GiftBoxHotel hotel;
        Read(hotelJson, "idHotel", hotel.idHotel);
        for (const auto& m : tablejson::Array(hotelJson, "arrGiftBoxModel")) {
            const auto& modelJson = tablejson::Object(m, "arrGiftBoxModel");
            GiftBoxModel model;
            Read(modelJson, "levelBonus", model.levelBonus);
            for (const auto& b : tablejson::Array(modelJson, "arrGiftBoxBonus")) {
                const auto& bonusJson = tablejson::Object(b, "arrGiftBoxBonus");
                GiftBoxBonus bonus;
                Read(bonusJson, "idBonus", bonus.idBonus);
                Read(bonusJson, "amount", bonus.amount);
                model.arrGiftBoxBonus.push_back(bonus);
            }
            hotel.arrGiftBoxModel.push_back(std::move(model));
        }
        data.arrGiftBoxHotel.push_back(std::move(hotel));
    }
    return data;
}

std::string GiftBoxDatas::ToJson() const {
    // Made an array explicitly, because a default JSON value is null and an empty table would then
    // be written as null instead of [].
    ordered_json hotels = ordered_json::array();
    for (const auto& hotel : arrGiftBoxHotel) {
        ordered_json models = ordered_json::array();
        for (const auto& model : hotel.arrGiftBoxModel) {
            ordered_json bonuses = ordered_json::array();
            for (const auto& bonus : model.arrGiftBoxBonus)
                bonuses.push_back(ordered_json{{"idBonus", bonus.idBonus}, {"amount", bonus.amount}});
            models.push_back(ordered_json{{"levelBonus", model.levelBonus}, {"arrGiftBoxBonus", bonuses}});
        }
        hotels.push_back(ordered_json{{"idHotel", hotel.idHotel}, {"arrGiftBoxModel", models}});
    }
    return ordered_json{{"arrGiftBoxHotel", hotels}}.dump();
}

const GiftBoxHotel* GiftBoxDatas::Hotel(int idHotel) const {
    for (const auto& hotel : arrGiftBoxHotel)
        if (hotel.idHotel == idHotel) return &hotel;
    return nullptr;
}

// Clears the old table before fetching, so a load that fails does not leave the earlier one in
// use; pointers taken from Hotel must not be kept across this call.
void GiftBoxData::Load() {
    giftBoxDatas.reset();
    auto text = TableSource::Fetch([] { return FirebaseServiceController::Instance().GetGiftBoxData(); }, kKey);
    TableSource::ParseWithFallback("GiftBoxData", text, kKey, [this](const std::string& t) { giftBoxDatas = GiftBoxDatas::Parse(t); });
}

// The "_" keeps pairs apart: hotel 1 level 12 ends in 1_12 and hotel 11 level 2 in 11_2, where
// joined digits would both read 112.
std::string GiftBoxData::ClaimKey(int idHotel, int levelBonus) {
    return kClaimKeyPrefix + std::to_string(idHotel) + "_" + std::to_string(levelBonus);
}

// A key that was never written reads as 0, so the box counts as unclaimed.
bool GiftBoxData::isClaim(int idHotel, int levelBonus) const {
    return engine::Prefs::get().getInt(ClaimKey(idHotel, levelBonus), 0) != 0;
}

void GiftBoxData::SetHaveClaim(int idHotel, int levelBonus) { engine::Prefs::get().setInt(ClaimKey(idHotel, levelBonus), 1); }

// Overwrites the hotel's stored count with the given value, so callers pass a total, not an
// increase.
void GiftBoxData::updateCountClaim(int idHotel, int countClaim) {
    engine::Prefs::get().setInt(kCountKeyPrefix + std::to_string(idHotel), countClaim);
}

}  // namespace game
