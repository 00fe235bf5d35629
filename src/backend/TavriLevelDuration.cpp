#include "backend/TavriLevelDuration.h"

namespace backend {

std::unique_ptr<TavriLevelDuration>& TavriLevelDuration::slot() {
    static std::unique_ptr<TavriLevelDuration> instance;
    return instance;
}

TavriLevelDuration& TavriLevelDuration::GetInstance() {
    auto& p = slot();
    if (!p) p = std::make_unique<TavriLevelDuration>();
    return *p;
}

void TavriLevelDuration::ResetInstance() { slot().reset(); }

}  // namespace backend
