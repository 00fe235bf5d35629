#include "backend/net/TavriRequestResolver.h"

namespace backend {

void TavriRequestResolver::Resolve(RequestInfo& requestInfo, const LoginInfo& input) const {
    requestInfo.SetBodyRaw(input.ToMsgPack());
    requestInfo.SetMessagePackContentType();
}

void TavriRequestResolver::Resolve(RequestInfo& requestInfo, const ISerializableObject& input) const {
    requestInfo.SetBodyRaw(input.ToJson());
}

}  // namespace backend
