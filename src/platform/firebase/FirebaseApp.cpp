/*
 * Counts each dependency check and, unless set to hang, answers it later; an "Available" status
 * opens the Analytics consent calls before the callback runs.
 */
#include "platform/firebase/FirebaseApp.h"

#include "engine/Engine.h"
#include "platform/device/Deferred.h"
#include "platform/firebase/Analytics.h"

namespace platform {

FirebaseApp& FirebaseApp::get() { return engine::Engine::current().service<FirebaseApp>(); }

void FirebaseApp::checkAndFixDependencies(std::function<void(const std::string&)> done) {
    ++checks_;
    if (hang_) return;
    // The status is copied here, so changing it later leaves an answer under way as it was.
    auto answer = [this, status = status_, done = std::move(done)] {
        if (status == "Available") engine_.service<Analytics>().setInitialized(true);
        if (done) done(status);
    };
    if (delay_ > 0) runLater(delay_, std::move(answer));
    else engine_.post(std::move(answer));
}

}  // namespace platform
