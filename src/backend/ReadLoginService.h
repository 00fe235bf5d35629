#pragma once
#include <functional>
#include <string>

#include "engine/Clock.h"
#include "engine/Task.h"

namespace backend {

using LoginSender = std::function<engine::Task<bool>(std::string recordJson)>;

// Resends the failed login records of earlier days; today's record is dropped unsent.
class ReadLoginService {
public:
    static engine::Task<bool> ReadFile(std::string folder, LoginSender sender, engine::SystemTime utcNow);
};

}  // namespace backend
