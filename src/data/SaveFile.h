#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A save file that cannot be read: damaged, foreign, or not holding one text.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save file's container: a binary-serialisation stream of exactly three records
// (header, one length-prefixed UTF-8 string, message end) around the scrambled text.
class SaveFile {
public:
    // Header bytes up to the string's length prefix.
    static constexpr size_t kHeaderSize = 22;

    // 7 bits per byte, lowest group first, high bit on every byte but the last.
    static std::string encodeLength(uint32_t length);
    // Reads a length prefix at `pos`, moving `pos` past it; throws SaveFileError.
    static uint32_t decodeLength(std::string_view bytes, size_t& pos);

    // The file's bytes around `text` (UTF-8).
    static std::string encode(std::string_view text);
    // The text held by `bytes`; bytes after the message end are ignored. Throws SaveFileError.
    static std::string decode(std::string_view bytes);

    // Throws SaveFileError unless `text` is well-formed UTF-8 (no overlong forms, no encoded
    // surrogates, nothing above U+10FFFF).
    static void validateUtf8(std::string_view text);

    // The file's bytes for `json` scrambled with `key` (16-bit units XOR the key), and back.
    static std::string pack(std::string_view json, std::string_view key);
    static std::string unpack(std::string_view bytes, std::string_view key);
};

}  // namespace game
