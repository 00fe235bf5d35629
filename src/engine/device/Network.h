#pragma once

namespace engine {

class Engine;

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// Network reachability as the platform reports it; settable for tests and device profiles.
class Network {
public:
    explicit Network(Engine&) {}
    static Network& get();
    NetworkReachability reachability() const { return reachability_; }
    void setReachability(NetworkReachability r) { reachability_ = r; }
    bool reachable() const { return reachability_ != NetworkReachability::NotReachable; }

private:
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
