#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Lower-case hexadecimal SHA-256 of the bytes.
std::string sha256Hex(std::string_view bytes);
// Cryptographic random bytes; throws std::runtime_error when the source fails.
std::string randomBytes(size_t count);
// `count` random bytes as lower-case hexadecimal (2 × count characters).
std::string randomHex(size_t count);

// The 64 characters of sign-in nonces (no 'W').
inline constexpr const char* kNonceAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";

// Fills `count` bytes; the cryptographic source by default, a fixed one in tests.
using ByteSource = std::function<void(unsigned char* out, size_t count)>;
// `length` characters of a 64-character alphabet: bytes are drawn in blocks of 16, one at a time,
// and those below 64 pick a character. Throws std::invalid_argument for length <= 0 or another
// alphabet size.
std::string randomString(int length, std::string_view alphabet, const ByteSource& bytes = {});

}  // namespace engine
