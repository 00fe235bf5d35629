#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/analytics/EventItem.h"

namespace backend {

// Wire forms of events: the MessagePack arrays of the batch body and the one-line JSON of spill files.
class EventItemFormatter {
public:
    // MessagePack array of the events in order (the batch body).
    static std::string SerializeBatch(const std::vector<EventItem>& page);
    static std::string Serialize(const std::optional<EventItem>& item);
    static std::string Serialize(const std::optional<Parameter>& parameter);
    // Decoding; throws std::runtime_error on bytes that are not such records.
    static std::optional<EventItem> DeserializeEvent(std::string_view bytes);
    static std::optional<Parameter> DeserializeParameter(std::string_view bytes);
    static std::vector<std::optional<EventItem>> DeserializeBatch(std::string_view bytes);

    // {"eventName":..,"parameters":[{"name":..,"value":..},..]} without a line feed.
    static std::string ToJsonLine(const EventItem& item);
    // nullopt when the line holds no event (e.g. "null"); throws std::runtime_error when it is not JSON of one.
    static std::optional<EventItem> FromJsonLine(std::string_view line);
};

}  // namespace backend
