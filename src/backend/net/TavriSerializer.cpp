#include "backend/net/TavriSerializer.h"

#include "engine/Log.h"

namespace backend {

void TavriSerializer::LogFailure(const std::string& typeName, const std::string& message) {
    engine::logError("Failed to TavriSerializer Deserialize " + typeName + " error: " + message);
}

}  // namespace backend
