#include "backend/net/DomainHelper.h"

namespace backend {

const char* EnvironmentName(Environment environment) {
    switch (environment) {
        case Environment::Production: return "Production";
        case Environment::Development: return "Development";
    }
    return "Unknown";
}

DomainHelper::DomainHelper(const DomainConfig& builtIn, std::string configDomain)
    : stored_(builtIn), configDomain_(std::move(configDomain)) {
    SetDomain(Environment::Production);
}

void DomainHelper::SetDomain(Environment environment) {
    switch (environment) {
        case Environment::Production:
            domainSSO_ = stored_.sso;
            domainTavri_ = stored_.tavriProd;
            domainGame_ = stored_.game;
            domainAds_ = stored_.ads;
            domainAnalytic_ = stored_.tavriAnalytic;
            domainSessionTime_ = stored_.tavriSessionTime;
            domainStorage_ = stored_.storage;
            break;
        case Environment::Development:
            domainSSO_ = domainTavri_ = domainGame_ = domainAds_ = stored_.tavriDev;
            domainAnalytic_ = domainSessionTime_ = domainStorage_ = stored_.tavriDev;
            break;
    }
}

void DomainHelper::SetDomain(const DomainConfig& config) {
    auto take = [](std::string& stored, const std::string& value) {
        if (!value.empty()) stored = value;
    };
    take(stored_.sso, config.sso);
    take(stored_.tavriProd, config.tavriProd);
    take(stored_.tavriDev, config.tavriDev);
    take(stored_.game, config.game);
    take(stored_.ads, config.ads);
    take(stored_.tavriAnalytic, config.tavriAnalytic);
    take(stored_.tavriSessionTime, config.tavriSessionTime);
    take(stored_.storage, config.storage);
}

std::string DomainHelper::GetLoginUrl(bool messagePack) const {
    return FormatUrl(domainSSO_, messagePack ? "/api/auth/sdk/login" : "/api/auth/login");
}

std::string DomainHelper::GetLogEventUrl(bool messagePack) const {
    return FormatUrl(domainAnalytic_, messagePack ? "/api/analytic/log/event/batch" : "/api/analytic/log/eventbatch");
}

std::string DomainHelper::GetConfigUrl() const { return FormatUrl(configDomain_, "/api/config"); }

}  // namespace backend
