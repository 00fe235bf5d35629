/*
 * Wraps OpenSSL for digests and random bytes, and turns raw bytes into hexadecimal or alphabet
 * characters. A failing OpenSSL call surfaces as std::runtime_error, so callers never receive a
 * partial result.
 */
#include "engine/util/Crypto.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine {

namespace {

std::string hex(const unsigned char* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: byte 0xAF gives "af".
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return out;
}

}  // namespace

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 digest failed");
    return hex(digest, size);
}

std::string randomBytes(size_t count) {
    std::string out(count, '\0');
    // A count of zero skips the source and returns an empty string.
    if (count && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("no cryptographic random bytes");
    return out;
}

std::string randomHex(size_t count) {
    auto bytes = randomBytes(count);
    return hex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string randomString(int length, std::string_view alphabet, const ByteSource& bytes) {
    if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
    if (alphabet.size() != 64) throw std::invalid_argument("the alphabet must have 64 characters");
    // An empty ByteSource falls back to the cryptographic one.
    ByteSource source = bytes ? bytes : [](unsigned char* out, size_t count) {
        if (RAND_bytes(out, static_cast<int>(count)) != 1) throw std::runtime_error("no cryptographic random bytes");
    };
    std::string result;
    result.reserve(static_cast<size_t>(length));
    int remaining = length;
    while (remaining > 0) {
        unsigned char block[16];
        // The whole block is drawn even when one character remains, so a fixed source must supply
        // 16 bytes per round.
        for (auto& b : block) source(&b, 1);
        for (unsigned char b : block) {
            if (remaining == 0) break;
            // Bytes 64 to 255 are dropped, so about a quarter are used: a block yields four
            // characters on average. A source that never gives a byte below 64 keeps the loop
            // running.
            if (b < 64) {
                result.push_back(alphabet[b]);
                --remaining;
            }
        }
    }
    return result;
}

}  // namespace engine
