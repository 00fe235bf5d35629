#pragma once
#include <functional>
#include <memory>
#include <string>

#include "backend/analytics/ReadFileService.h"
#include "engine/Clock.h"
#include "engine/Task.h"

namespace backend {

using LoginSender = std::function<engine::Task<bool>(std::string recordJson)>;

// Resends the failed login records of earlier days; today's record is dropped unsent. A record
// that cannot be read or used is reported once per run and stays; the others go on.
class ReadLoginService {
public:
    static engine::Task<bool> ReadFile(std::string folder, LoginSender sender, engine::SystemTime utcNow,
                                       std::shared_ptr<ResendMemory> memory = nullptr);
};

}  // namespace backend
