#include "backend/net/MsgPackReader.h"

#include <stdexcept>
#include <string>

namespace backend {

msgpack::object_handle MsgPackReader::Unpack(std::string_view bytes, std::size_t maxNesting) {
    const std::size_t size = bytes.size();
    // Every element takes at least one byte of the input, every map entry two.
    const msgpack::unpack_limit limit(size, size / 2, size, size, size, maxNesting);
    try {
        return msgpack::unpack(bytes.data(), size, nullptr, nullptr, limit);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("bad MessagePack: ") + e.what());
    }
}

}  // namespace backend
