#pragma once
#include <string>

#include "backend/net/ISerializableObject.h"

namespace backend {

// The error body of a failed request: {"Message": text}.
struct ErrorMessage : ISerializableObject {
    std::string Message;
    std::string ToJson() const override;
    static ErrorMessage FromJsonText(const std::string& text);
};

}  // namespace backend
