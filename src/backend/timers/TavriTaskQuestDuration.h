#pragma once
#include <memory>
#include <string>

#include "backend/timers/TavriDuration.h"

namespace backend {

// Task timers behind task_quest_log; several tasks may run at once.
class TavriTaskQuestDuration : public TavriDuration {
public:
    TavriTaskQuestDuration() : TavriDuration("tavri_task_duration", TavriDurationMode::MultipleKey, true) {}
    static TavriTaskQuestDuration& GetInstance();
    static void StartTask(const std::string& task) { GetInstance().Start(task); }
    static int GetTaskDuration(const std::string& task) { return GetInstance().GetDuration(task); }
    static void RemoveTask(const std::string& task) { GetInstance().RemoveKey(task); }
};

}  // namespace backend
