#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace game {

// The follow-up of a shop pack bought on the buy button of the same object: the pack's mark, the
// reward panel showing what arrived (the buy action has granted it), and OnBuyIAP.
class ShopElement : public engine::Component {
public:
    static constexpr int kBoxLook = 2;

    void OnCompletePurchase(const std::string& packId);

    void start() override;
    void onDestroy() override;

private:
    engine::Connection complete_, failed_;
};

}  // namespace game
