#include <string>

#include "backend/user/LoginInfo.h"
#include "backend/user/LoginResponse.h"
#include "fuzz/FuzzTarget.h"

// MessagePack login bodies: the server's answer and the client's own record.
HOTEL_FUZZ_TARGET(login_msgpack) {
    const std::string bytes(input);
    fuzz::Guarded([&] { (void)backend::LoginResponse::FromMsgPack(bytes); });
    fuzz::Guarded([&] { (void)backend::LoginInfo::FromMsgPack(bytes); });
}
