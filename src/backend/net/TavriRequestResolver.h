#pragma once
#include "backend/net/ISerializableObject.h"
#include "backend/user/LoginInfo.h"
#include "backend/net/RequestInfo.h"

namespace backend {

// Puts a request body in its wire format.
class ITavriRequestResolver {
public:
    virtual ~ITavriRequestResolver() = default;
    // MessagePack body with the MessagePack content type.
    virtual void Resolve(RequestInfo& requestInfo, const LoginInfo& input) const = 0;
    // The record's JSON as the body; the content type is left as it is.
    virtual void Resolve(RequestInfo& requestInfo, const ISerializableObject& input) const = 0;
};

class TavriRequestResolver : public ITavriRequestResolver {
public:
    void Resolve(RequestInfo& requestInfo, const LoginInfo& input) const override;
    void Resolve(RequestInfo& requestInfo, const ISerializableObject& input) const override;
};

}  // namespace backend
