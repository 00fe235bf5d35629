#pragma once
#include "engine/Singleton.h"

namespace backend {

// The client's second counter: one more after every second of real time while the app runs.
// Every duration timer reads it.
class TavriTimeCounter : public engine::Singleton<TavriTimeCounter> {
public:
    int TimeCount() const { return timeCount_; }
    // The live counter's value; 0 when there is none.
    static int Now();

protected:
    void onRegistered() override;

private:
    engine::Routine count();
    int timeCount_ = 0;
};

}  // namespace backend
