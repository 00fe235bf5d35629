#pragma once
#include <string>

namespace backend {

// A record that may be sent as a JSON body (keys are the field names).
class ISerializableObject {
public:
    virtual ~ISerializableObject() = default;
    virtual std::string ToJson() const = 0;
};

}  // namespace backend
