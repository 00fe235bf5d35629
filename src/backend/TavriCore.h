#pragma once
#include "backend/TavriClient.h"

namespace backend {

// The concrete backend client. One instance per engine, kept across scene changes; a decoy
// stands in (with no application id) until a real client is created.
class TavriCore : public TavriClient {
public:
    TavriCore() = default;
    explicit TavriCore(bool decoy) : isDecoy_(decoy) {}
    ~TavriCore() override;

    // The recorded client, or a decoy made on the spot when there is none.
    static TavriCore& Instance();
    static TavriCore* TryInstance();
    // Registers the serializers; once per engine.
    static void Initialize();

    bool isDecoy() const { return isDecoy_; }

    std::optional<LoginInfo> GetLoginInfo(const std::string& appId) override;
    using TavriClient::GetLoginInfo;
    const ITavriRequestResolver& GetRequestResolver() const override { return requestResolver_; }

    void awake() override;

private:
    TavriRequestResolver requestResolver_;
    bool isDecoy_ = false;
};

}  // namespace backend
