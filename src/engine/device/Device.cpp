#include "engine/device/Device.h"

#include "engine/Engine.h"

namespace engine {

Device& Device::get() { return Engine::current().service<Device>(); }

}  // namespace engine
