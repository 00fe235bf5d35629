/*
 * Packs and unpacks the login answer as a positional MessagePack array, with eachField giving both
 * directions the same field order.
 */
#include "backend/user/LoginResponse.h"

#include <stdexcept>

#include "backend/net/MsgPackReader.h"

namespace backend {

namespace {
constexpr std::size_t kNesting = 1;  // one array of plain values

// The call order is the wire order, and the number of calls must equal kFieldCount.
template <class Record, class F>
void eachField(Record& r, F&& f) {
    f(r.accessToken);
    f(r.utcTime);
    f(r.userId);
    f(r.logBatchSize);
    f(r.delayTimeSendScore);
    f(r.delaySendTimePlay);
    f(r.isTest);
    f(r.isNew);
    f(r.allowTracking);
    f(r.createdAt);
}
}  // namespace

std::string LoginResponse::ToMsgPack() const {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    pk.pack_array(kFieldCount);
    eachField(*this, [&](const auto& v) { pk.pack(v); });
    return std::string(buffer.data(), buffer.size());
}

std::optional<LoginResponse> LoginResponse::FromMsgPack(const std::string& bytes) {
    auto handle = MsgPackReader::Unpack(bytes, kNesting);
    const msgpack::object& obj = handle.get();
    // Nil is tested before the array check, so an empty answer is not treated as a malformed one.
    if (obj.type == msgpack::type::NIL) return std::nullopt;
    if (obj.type != msgpack::type::ARRAY) throw std::invalid_argument("LoginResponse is not a MessagePack array");
    LoginResponse r;
    uint32_t i = 0;
    eachField(r, [&](auto& v) {
        if (i < obj.via.array.size) {
            const auto& e = obj.via.array.ptr[i];
            // Nil or missing elements leave the field's default, while a wrong type throws.
            if (e.type != msgpack::type::NIL) e.convert(v);
        }
        ++i;
    });
    return r;
}

}  // namespace backend
