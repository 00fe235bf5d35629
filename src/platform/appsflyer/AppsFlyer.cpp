/*
 * Resolves the AppsFlyer service from the current engine.
 */
#include "platform/appsflyer/AppsFlyer.h"

#include "engine/Engine.h"

namespace platform {

AppsFlyer& AppsFlyer::get() { return engine::Engine::current().service<AppsFlyer>(); }

}  // namespace platform
