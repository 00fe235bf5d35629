#include "backend/DurationWatcher.h"

namespace backend {

std::unique_ptr<DurationWatcher>& DurationWatcher::slot() {
    static std::unique_ptr<DurationWatcher> instance;
    return instance;
}

DurationWatcher& DurationWatcher::GetInstance() {
    auto& p = slot();
    if (!p) p = std::make_unique<DurationWatcher>();
    return *p;
}

void DurationWatcher::ResetInstance() { slot().reset(); }

}  // namespace backend
