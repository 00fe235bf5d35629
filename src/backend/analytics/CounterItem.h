#pragma once
#include <cstdint>
#include <string>

namespace backend {

// One named counter; counter logs sum a list of them into one event.
struct CounterItem {
    std::string paramterName;
    int64_t value = 0;
};

}  // namespace backend
