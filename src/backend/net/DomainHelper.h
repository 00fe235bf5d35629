#pragma once
#include <string>

#include "backend/net/DomainConfig.h"

namespace backend {

enum class Environment { Production = 0, Development = 1 };
const char* EnvironmentName(Environment environment);

// Base addresses of the backend by role: a stored set (built-in values, then the configuration's)
// and the active set every request reads, switched by environment.
class DomainHelper {
public:
    DomainHelper() = default;
    // Built-in stored values and the fixed configuration domain.
    DomainHelper(const DomainConfig& builtIn, std::string configDomain);

    void SetDomain(Environment environment);
    // Replaces the stored values by the configuration's non-empty ones; the active set changes
    // at the next environment switch.
    void SetDomain(const DomainConfig& config);

    std::string GetLoginUrl(bool messagePack) const;
    std::string GetLogEventUrl(bool messagePack) const;
    std::string GetConfigUrl() const;
    static std::string FormatUrl(const std::string& domain, const std::string& path) { return domain + path; }

    const DomainConfig& stored() const { return stored_; }
    const std::string& configDomain() const { return configDomain_; }

    // The active set.
    const std::string& domainSSO() const { return domainSSO_; }
    const std::string& domainTavri() const { return domainTavri_; }
    const std::string& domainGame() const { return domainGame_; }
    const std::string& domainAds() const { return domainAds_; }
    const std::string& domainAnalytic() const { return domainAnalytic_; }
    const std::string& domainSessionTime() const { return domainSessionTime_; }
    const std::string& domainStorage() const { return domainStorage_; }

private:
    DomainConfig stored_;
    std::string configDomain_;
    std::string domainSSO_, domainTavri_, domainGame_, domainAds_, domainAnalytic_, domainSessionTime_, domainStorage_;
};

}  // namespace backend
