#include "backend/config/SdkInfo.h"

#include <nlohmann/json.hpp>

namespace backend {

std::string SdkInfo::ListToJson(const std::vector<SdkInfo>& list) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& info : list)
        array.push_back(nlohmann::ordered_json{{"name", info.name}, {"version", info.version}, {"otherData", AnyValues::ToJson(info.otherData)}});
    return array.dump();
}

}  // namespace backend
