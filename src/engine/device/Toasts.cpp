/*
 * Looks up the current engine's Toasts service, which holds the shown messages.
 */
#include "engine/device/Toasts.h"

#include "engine/Engine.h"

namespace engine {

Toasts& Toasts::get() { return Engine::current().service<Toasts>(); }

}  // namespace engine
