#pragma once
#include <string>

#include "backend/net/ISerializableObject.h"

namespace backend {

// The update-check answer.
struct UpdateInfo : ISerializableObject {
    int forceUpdate = 0;  // 1: the update is mandatory
    std::string version, message, link;
    std::string ToJson() const override;
    // Missing keys keep their defaults; throws on text that is not a JSON object.
    static UpdateInfo FromJsonText(const std::string& text);
};

// The update-check body.
struct GetUpdateAppRequest {
    std::string appId;
    int os = 1;
    std::string version, lang, sdkVersion;
    std::string ToJson() const;
};

}  // namespace backend
