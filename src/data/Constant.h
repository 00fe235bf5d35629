#pragma once

namespace game {

// Store settings shared by the data service and the shop.
struct Constant {
    static constexpr const char* idPackVipmember = "hotel_vip_member";
    static constexpr const char* idPackVipmemberSale = "hotel_vip_member_sale";
};

}  // namespace game
