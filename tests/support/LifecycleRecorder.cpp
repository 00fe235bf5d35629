/*
 * Appends a line to a shared trace for each engine callback, so a test can compare the order of
 * events across several components. Callbacks that come with frames can be left out, as their
 * repeats would bury the rest.
 */
#include "support/LifecycleRecorder.h"

namespace testing_support {

LifecycleRecorder::LifecycleRecorder(TraceRef trace, std::string label, bool recordFrames)
    : trace_(std::move(trace)), label_(std::move(label)), recordFrames_(recordFrames) {}

// Label "a" and event "awake" give "a.awake"; a test may also call this to put its own marks in
// the same sequence.
void LifecycleRecorder::record(const std::string& event) { trace_->push_back(label_ + "." + event); }

void LifecycleRecorder::awake() { record("awake"); }
void LifecycleRecorder::onEnable() { record("onEnable"); }
void LifecycleRecorder::start() { record("start"); }
void LifecycleRecorder::update() { if (recordFrames_) record("update"); }
void LifecycleRecorder::lateUpdate() { if (recordFrames_) record("lateUpdate"); }
void LifecycleRecorder::fixedUpdate() { if (recordFrames_) record("fixedUpdate"); }
void LifecycleRecorder::onDisable() { record("onDisable"); }
void LifecycleRecorder::onDestroy() { record("onDestroy"); }
void LifecycleRecorder::onApplicationPause(bool paused) { record(paused ? "pause" : "resume"); }
void LifecycleRecorder::onApplicationQuit() { record("quit"); }

}  // namespace testing_support
