#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace testing_support {

// Lines of "label.event", shared so callbacks made while the engine shuts down stay safe.
using Trace = std::vector<std::string>;
using TraceRef = std::shared_ptr<Trace>;
inline TraceRef makeTrace() { return std::make_shared<Trace>(); }

// A component that records each engine callback it receives as "label.event".
class LifecycleRecorder : public engine::Component {
public:
    // With recordFrames false, update, lateUpdate and fixedUpdate go unrecorded.
    LifecycleRecorder(TraceRef trace, std::string label, bool recordFrames = true);

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    const std::string& label() const { return label_; }
    void record(const std::string& event);

private:
    TraceRef trace_;
    std::string label_;
    bool recordFrames_;
};

}  // namespace testing_support
