#pragma once
#include <any>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

// Every game event carried on the bus.
enum class ZubMessageType : int32_t {
    OnGameStart = 0,
    OnGameEnd = 1,
    OnWinGame = 2,
    OnLoseGame = 3,
    OnDataChange = 4,
    OnCustomerBecameFirst = 5,
    OnCompleteOrder = 6,
    OnGamePlay = 7,
    OnGamePause = 8,
    OnCustomerOrder = 9,
    OnCustomerCheckout = 10,
    OnCustomerCheckin = 11,
    OnCloseQueuePopup = 12,
    OnChangeScene = 13,
    OnFullHand = 14,
    OnCompleteTutorial = 15,
    OnProgressingMission = 16,
    OnCompleteMission = 17,
    OnReceiveReward = 18,
    OnBuyIAP = 19,
    OnActivateEnergyBuff = 20,
    OnGoToHomeScreen = 21,
    OnClickPlay = 22,
    OnReceiveHappy = 23,
    OnGetItemOrder = 24,
};

inline constexpr int kZubMessageTypeCount = 25;

// The name of a message type ("OnGameStart"); "Unknown" outside the range.
const char* ToString(ZubMessageType type);

// One message on the bus: a type and an optional array of values.
class Message {
public:
    using Data = std::vector<std::any>;

    explicit Message(ZubMessageType type) : type(type) {}
    Message(ZubMessageType type, Data values) : type(type), data(std::move(values)) {}

    ZubMessageType type;
    std::optional<Data> data;  // nullopt: sent without an array

    size_t size() const { return data ? data->size() : 0; }
    // The element at index when it holds a T; null otherwise.
    template <class T>
    const T* get(size_t index) const {
        if (!data || index >= data->size()) return nullptr;
        return std::any_cast<T>(&(*data)[index]);
    }
    // The element at index as a T; throws std::runtime_error when missing or of another type.
    template <class T>
    const T& at(size_t index) const {
        if (const T* v = get<T>(index)) return *v;
        throw std::runtime_error(std::string("message ") + ToString(type) + ": no element " +
                                 std::to_string(index) + " of the expected type");
    }
};

}  // namespace game
