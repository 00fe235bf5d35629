/*
 * Stores two privacy flags and logs each setter call as text; a flag stays empty until its setter
 * first runs, so unset differs from false.
 */
#include "platform/max/MaxConsent.h"

#include "engine/Engine.h"

namespace platform {

MaxConsent& MaxConsent::get() { return engine::Engine::current().service<MaxConsent>(); }

void MaxConsent::setHasUserConsent(bool consent) {
    hasUserConsent_ = consent;
    calls_.push_back(std::string("setHasUserConsent ") + (consent ? "true" : "false"));
}

void MaxConsent::setDoNotSell(bool doNotSell) {
    doNotSell_ = doNotSell;
    calls_.push_back(std::string("setDoNotSell ") + (doNotSell ? "true" : "false"));
}

}  // namespace platform
