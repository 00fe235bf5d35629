#pragma once
#include "engine/util/CallRecord.h"
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

// One ad-revenue record: the monetization and mediation networks, the amount and its extra
// parameters in the order given.
struct AppsFlyerAdRevenue {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    std::string currency;
    double revenue = 0;
    std::vector<std::pair<std::string, std::string>> extra;
};

// Stand-in of the AppsFlyer attribution SDK: the customer user id, the start and ad revenue,
// each recorded.
class AppsFlyer {
public:
    static constexpr const char* kMediationAppLovinMax = "applovin_max";

    explicit AppsFlyer(engine::Engine&) {}
    static AppsFlyer& get();

    void setCustomerUserId(const std::string& id) { customerUserId_ = id; }
    void startSDK() { ++starts_; }
    void logAdRevenue(const AppsFlyerAdRevenue& revenue) { revenues_.push_back(revenue); }

    const std::string& customerUserId() const { return customerUserId_; }
    bool isStarted() const { return starts_ > 0; }
    int starts() const { return starts_; }
    const std::vector<AppsFlyerAdRevenue>& adRevenues() const { return revenues_.items(); }

private:
    std::string customerUserId_;
    int starts_ = 0;
    engine::CallRecord<AppsFlyerAdRevenue> revenues_;
};

}  // namespace platform
