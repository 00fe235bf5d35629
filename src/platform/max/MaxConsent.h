#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

// The MAX network's privacy settings, as the consent hand-over sets them; calls recorded.
class MaxConsent {
public:
    explicit MaxConsent(engine::Engine&) {}
    static MaxConsent& get();

    void setHasUserConsent(bool consent);
    void setDoNotSell(bool doNotSell);
    std::optional<bool> hasUserConsent() const { return hasUserConsent_; }
    std::optional<bool> doNotSell() const { return doNotSell_; }
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::optional<bool> hasUserConsent_;
    std::optional<bool> doNotSell_;
    std::vector<std::string> calls_;
};

}  // namespace platform
