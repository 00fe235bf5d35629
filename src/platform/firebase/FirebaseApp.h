#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

// Stand-in of the Firebase app's dependency check; the status is scripted ("Available" by default).
class FirebaseApp {
public:
    explicit FirebaseApp(engine::Engine& engine) : engine_(engine) {}
    static FirebaseApp& get();

    void setDependencyStatus(std::string status) { status_ = std::move(status); }
    void setHang(bool hang) { hang_ = hang; }
    void setDelay(double seconds) { delay_ = seconds; }  // real time before the answer
    // Answers the status on the main thread in a later frame (never while hanging).
    void checkAndFixDependencies(std::function<void(const std::string& status)> done);
    int checks() const { return checks_; }

private:
    engine::Engine& engine_;
    std::string status_ = "Available";
    bool hang_ = false;
    double delay_ = 0;
    int checks_ = 0;
};

}  // namespace platform
