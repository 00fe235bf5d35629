#include "engine/device/Links.h"

#include "engine/Engine.h"

namespace engine {

Links& Links::get() { return Engine::current().service<Links>(); }

const std::string& Links::last() const {
    static const std::string none;
    return opened_.empty() ? none : opened_.back();
}

}  // namespace engine
