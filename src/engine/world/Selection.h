#pragma once
#include "engine/util/Math.h"

namespace engine {

class Engine;
class Selectable;

// The engine service that turns screen taps into taps on selectables.
class Selection {
public:
    explicit Selection(Engine& engine) : engine_(engine) {}
    static Selection& get();

    // The accepting selectable whose area holds the point, nearest to its centre; null when none.
    Selectable* selectableAt(const Vec3& point) const;
    // Queues a tap at a point for the next input phase.
    void tapAt(const Vec3& point);
    // Taps at once; the selectable tapped or null.
    Selectable* tapAtNow(const Vec3& point);
    unsigned missedTaps() const { return missed_; }

private:
    Engine& engine_;
    unsigned missed_ = 0;
};

}  // namespace engine
