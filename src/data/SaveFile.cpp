/*
 * Wraps the scrambled save text in a fixed 22-byte header, a length prefix and an end byte, and
 * takes it out again with every part checked. pack scrambles and then frames, while unpack runs
 * decode first and unscrambles its result, so the UTF-8 check applies to the scrambled text.
 * Structural damage surfaces as SaveFileError, and text too long to write as std::length_error.
 */
#include "data/SaveFile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <limits>

#include "data/Utils.h"

namespace game {

namespace {

constexpr unsigned char kHeader[SaveFile::kHeaderSize] = {
    0x00,                    // SerializationHeaderRecord
    0x01, 0x00, 0x00, 0x00,  // RootId 1
    0xFF, 0xFF, 0xFF, 0xFF,  // HeaderId -1
    0x01, 0x00, 0x00, 0x00,  // MajorVersion 1
    0x00, 0x00, 0x00, 0x00,  // MinorVersion 0
    0x06,                    // BinaryObjectString
    0x01, 0x00, 0x00, 0x00,  // ObjectId 1
};
// The 17 bytes before this offset form the stream header; the string record's type byte sits here
// and its object id takes the four bytes after it. Checking them apart gives each kind of damage
// its own message.
constexpr size_t kRecordTypeOffset = 17;
constexpr size_t kObjectIdOffset = 18;
constexpr unsigned char kMessageEnd = 0x0B;
constexpr uint32_t kMaxLength = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
constexpr size_t kPatternBytes = 256;  // the repeated key one pass of the scrambling xors with
constexpr unsigned char kAsciiEnd = 0x80;

bool isAscii(std::string_view s) {
    unsigned char bits = 0;  // every byte or-ed together: a loop the compiler widens
    for (char c : s) bits |= static_cast<unsigned char>(c);
    return bits < kAsciiEnd;
}

// Xors the text with the key repeated along it from the key's start. The key is laid out over a
// pattern a whole number of keys long, so each pass xors a pattern's length of bytes at once.
void scramble(char* text, size_t size, std::string_view key) {
    std::string pattern;
    // A 7-byte key is repeated 36 times into a 252-byte pattern; a key longer than 256 bytes is
    // laid out once.
    const size_t keys = std::max<size_t>(1, kPatternBytes / key.size());
    pattern.reserve(keys * key.size());
    for (size_t k = 0; k < keys; ++k) pattern.append(key);
    const char* p = pattern.data();
    const size_t n = pattern.size();
    size_t i = 0;
    for (; i + n <= size; i += n)
        for (size_t j = 0; j < n; ++j) text[i + j] = static_cast<char>(text[i + j] ^ p[j]);
    // The tail shorter than a pattern starts again at p[0], which is correct because the pattern
    // ends on a whole key.
    for (size_t j = 0; i + j < size; ++j) text[i + j] = static_cast<char>(text[i + j] ^ p[j]);
}

}  // namespace

// A length of 300 becomes the bytes AC 02: the low seven bits, 2C, with the high bit set, then 2.
// Zero still yields one byte because the loop tests at its end.
std::string SaveFile::encodeLength(uint32_t length) {
    std::string out;
    do {
        auto group = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        if (length) group |= 0x80;
        out.push_back(static_cast<char>(group));
    } while (length);
    return out;
}

uint32_t SaveFile::decodeLength(std::string_view bytes, size_t& pos) {
    // Five groups carry 35 bits, more than 32, so the value is gathered in 64 bits and compared
    // with the limit before it is narrowed.
    uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
        if (pos >= bytes.size()) throw SaveFileError("save file ends inside the string's length");
        auto b = static_cast<unsigned char>(bytes[pos++]);
        value |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            if (value > kMaxLength) throw SaveFileError("save file string length is too large");
            return static_cast<uint32_t>(value);
        }
    }
    throw SaveFileError("save file string length is longer than 5 bytes");
}

std::string SaveFile::encode(std::string_view text) {
    if (text.size() > kMaxLength) throw std::length_error("save text is too long");
    std::string out(reinterpret_cast<const char*>(kHeader), kHeaderSize);
    out += encodeLength(static_cast<uint32_t>(text.size()));
    out.append(text);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

std::string SaveFile::decode(std::string_view bytes) {
    if (bytes.empty()) throw SaveFileError("save file is empty");
    if (bytes.size() < kHeaderSize) throw SaveFileError("save file is truncated inside its header");
    if (std::memcmp(bytes.data(), kHeader, kRecordTypeOffset) != 0)
        throw SaveFileError("save file has no serialisation header");
    if (static_cast<unsigned char>(bytes[kRecordTypeOffset]) != kHeader[kRecordTypeOffset])
        throw SaveFileError("save file does not hold a string record");
    if (std::memcmp(bytes.data() + kObjectIdOffset, kHeader + kObjectIdOffset, kHeaderSize - kObjectIdOffset) != 0)
        throw SaveFileError("save file string has a wrong object id");
    size_t pos = kHeaderSize;
    uint32_t length = decodeLength(bytes, pos);
    // decodeLength never moves pos past the end, so the subtraction cannot wrap. Adding length to
    // pos instead could overflow where size_t has 32 bits.
    if (length > bytes.size() - pos) throw SaveFileError("save file string length runs beyond the end of the file");
    std::string_view text = bytes.substr(pos, length);
    pos += length;
    if (pos >= bytes.size()) throw SaveFileError("save file is truncated before its end record");
    if (static_cast<unsigned char>(bytes[pos]) != kMessageEnd)
        throw SaveFileError("save file has no end record after its string");
    if (text.empty()) throw SaveFileError("save file holds an empty text");
    validateUtf8(text);
    return std::string(text);
}

// Decodes each sequence to its code point and then checks the value, because the bit patterns
// alone would accept overlong forms. C0 80, for instance, decodes to 0, below the two-byte minimum
// of 80 hex, and is refused.
void SaveFile::validateUtf8(std::string_view s) {
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    auto fail = [&] { throw SaveFileError("save text is not valid UTF-8 at byte " + std::to_string(i)); };
    while (i < s.size()) {
        auto b0 = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0;
        size_t len = 0;
        if (b0 < 0x80) { cp = b0; len = 1; }
        else if ((b0 & 0xE0) == 0xC0) { cp = b0 & 0x1F; len = 2; }
        else if ((b0 & 0xF0) == 0xE0) { cp = b0 & 0x0F; len = 3; }
        else if ((b0 & 0xF8) == 0xF0) { cp = b0 & 0x07; len = 4; }
        else fail();
        // Must come before the loop below, which reads len - 1 bytes past the first without
        // checking bounds.
        if (len > s.size() - i) fail();
        for (size_t k = 1; k < len; ++k) {
            auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) fail();
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) fail();
        i += len;
    }
}

std::string SaveFile::pack(std::string_view json, std::string_view key) {
    // Outside ASCII a byte is no longer one 16-bit unit and scrambling can change the encoded
    // length, so this path scrambles first and measures afterwards.
    if (!isAscii(json) || !isAscii(key)) return encode(Utils::XOROperator(std::string(json), std::string(key)));
    // ASCII scrambled with ASCII stays ASCII, one UTF-16 unit per byte: the text is scrambled in place.
    if (json.size() > kMaxLength) throw std::length_error("save text is too long");
    std::string out(reinterpret_cast<const char*>(kHeader), kHeaderSize);
    // The prefix can be written before scrambling because xoring two values below 80 hex stays
    // below 80 hex, leaving the byte count unchanged.
    out += encodeLength(static_cast<uint32_t>(json.size()));
    const size_t start = out.size();
    out.reserve(start + json.size() + 1);
    out.append(json);
    if (!key.empty()) scramble(out.data() + start, json.size(), key);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

std::string SaveFile::unpack(std::string_view bytes, std::string_view key) {
    return Utils::XOROperator(decode(bytes), std::string(key));
}

}  // namespace game
