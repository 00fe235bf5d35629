#include "backend/SingleDurationWatcher.h"

namespace backend {

std::unique_ptr<SingleDurationWatcher>& SingleDurationWatcher::slot() {
    static std::unique_ptr<SingleDurationWatcher> instance;
    return instance;
}

SingleDurationWatcher& SingleDurationWatcher::GetInstance() {
    auto& p = slot();
    if (!p) p = std::make_unique<SingleDurationWatcher>();
    return *p;
}

void SingleDurationWatcher::ResetInstance() { slot().reset(); }

}  // namespace backend
