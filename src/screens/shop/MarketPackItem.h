#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/tables/Pack.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Signal.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ZubIAPButton;

// One pack slot of the daily market: a catalogue pack of a drawn tier for money, bought once a day.
// The buy action grants the pack; the slot records the purchase.
class MarketPackItem : public engine::Component {
public:
    static constexpr const char* kSaveKey = "MarketItemPackSave_";
    static constexpr const char* kBoughtKey = "HaveBuyItemDailyPackInDay";
    static constexpr double kShowDelaySeconds = 0.3;
    static constexpr int kEntries = 6;  // the five boosters, then unlimited energy

    int idItem = 0;
    engine::Weak<ZubIAPButton> buyButton;
    engine::Weak<engine::GameObject> saleTag, collected;
    engine::Weak<engine::ui::Text> saleText, nameText, gemText;
    std::vector<engine::Weak<engine::ui::Text>> entries;

    static MarketPackItem& Build(engine::GameObject& slot, int number);

    void SetPack(const Pack& pack);  // a new pack for the day, not bought
    void SetItem();                  // the saved pack of the day
    std::optional<Pack> SavedPack() const;
    bool Bought() const;
    void BuyComplete(const std::string& packId);

    void start() override;
    void onDestroy() override;

private:
    engine::Routine show();
    void bind(const std::string& packId);
    bool bound_ = false;
    engine::Connection listener_;
};

}  // namespace game
