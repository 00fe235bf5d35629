#pragma once
#include <string>
#include <vector>

#include "backend/user/AnyValue.h"

namespace backend {

// One SDK-information entry of the SDK report.
struct SdkInfo {
    std::string name, version;
    AnyMap otherData;
    SdkInfo() = default;
    SdkInfo(std::string name, std::string version, AnyMap otherData)
        : name(std::move(name)), version(std::move(version)), otherData(std::move(otherData)) {}

    // [{"name","version","otherData":{...}}, ...]
    static std::string ListToJson(const std::vector<SdkInfo>& list);
};

}  // namespace backend
