#include "backend/net/ErrorMessage.h"

#include <nlohmann/json.hpp>

namespace backend {

std::string ErrorMessage::ToJson() const {
    nlohmann::ordered_json j;
    j["Message"] = Message;
    return j.dump();
}

ErrorMessage ErrorMessage::FromJsonText(const std::string& text) {
    auto j = nlohmann::ordered_json::parse(text);
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    ErrorMessage m;
    if (auto it = j.find("Message"); it != j.end() && !it->is_null()) m.Message = it->get<std::string>();
    return m;
}

}  // namespace backend
