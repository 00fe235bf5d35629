#pragma once
#include <functional>

namespace platform {

// Runs fn on the main thread after `seconds` of real time; a negative delay never runs it.
// A delay of 0 runs it in the next frame, never inside the call.
void runLater(double seconds, std::function<void()> fn);

}  // namespace platform
