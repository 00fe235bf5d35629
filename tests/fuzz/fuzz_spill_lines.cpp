#include <string>

#include "backend/analytics/EventItemFormatter.h"
#include "fuzz/FuzzTarget.h"

// The lines of a spill file, each read as one event.
HOTEL_FUZZ_TARGET(spill_lines) {
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        auto line = input.substr(start, end - start);
        fuzz::Guarded([&] {
            if (auto item = backend::EventItemFormatter::FromJsonLine(line)) (void)backend::EventItemFormatter::ToJsonLine(*item);
        });
        start = end + 1;
    }
}
