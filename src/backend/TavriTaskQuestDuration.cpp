#include "backend/TavriTaskQuestDuration.h"

namespace backend {

std::unique_ptr<TavriTaskQuestDuration>& TavriTaskQuestDuration::slot() {
    static std::unique_ptr<TavriTaskQuestDuration> instance;
    return instance;
}

TavriTaskQuestDuration& TavriTaskQuestDuration::GetInstance() {
    auto& p = slot();
    if (!p) p = std::make_unique<TavriTaskQuestDuration>();
    return *p;
}

void TavriTaskQuestDuration::ResetInstance() { slot().reset(); }

}  // namespace backend
