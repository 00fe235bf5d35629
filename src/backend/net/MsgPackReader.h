#pragma once
#include <cstddef>
#include <string_view>

#include <msgpack.hpp>

namespace backend {

// Unpacks one MessagePack value with limits that follow from the input: no array, map, string,
// binary or extension may announce more entries or bytes than the input itself holds, and
// containers nest at most `maxNesting` deep. A value that breaks them is an error
// (std::runtime_error), never an allocation of the announced size.
class MsgPackReader {
public:
    static msgpack::object_handle Unpack(std::string_view bytes, std::size_t maxNesting);
};

}  // namespace backend
