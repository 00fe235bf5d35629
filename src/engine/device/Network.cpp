/*
 * Looks up the Network service of the engine that is current.
 */
#include "engine/device/Network.h"

#include "engine/Engine.h"

namespace engine {

Network& Network::get() { return Engine::current().service<Network>(); }

}  // namespace engine
