#include "platform/firebase/FirebaseApp.h"

#include "engine/Engine.h"

namespace platform {

FirebaseApp& FirebaseApp::get() { return engine::Engine::current().service<FirebaseApp>(); }

void FirebaseApp::checkAndFixDependencies(std::function<void(const std::string&)> done) {
    ++checks_;
    if (hang_) return;
    engine_.post([status = status_, done = std::move(done)] {
        if (done) done(status);
    });
}

}  // namespace platform
