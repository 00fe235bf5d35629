/*
 * Builds tiny PNG and MP4 byte strings with real header fields for size or duration and filler for
 * the content.
 */
#include "support/InhouseMedia.h"

#include <cstdint>

namespace testing_support {

namespace {
constexpr uint32_t kTimescale = 1000;

// Writes the highest byte first, as both formats require.
void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

std::string box(const std::string& type, const std::string& body) {
    std::string out;
    // The size includes its own four bytes and the four-letter type: the 100-byte mvhd body gives
    // 108.
    put32(out, static_cast<uint32_t>(8 + body.size()));
    return out + type + body;
}
}  // namespace

std::string InhouseMedia::png(int width, int height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    put32(out, 13);
    out += "IHDR" + ihdr;
    put32(out, 0);  // checksum, not read
    return out + std::string(64, '\0');
}

std::string InhouseMedia::mp4(double seconds) {
    std::string mvhd(4, '\0');  // version 0, flags
    put32(mvhd, 0);             // created
    put32(mvhd, 0);             // modified
    put32(mvhd, kTimescale);
    // In milliseconds: 2.5 s is stored as 2500.
    put32(mvhd, static_cast<uint32_t>(seconds * kTimescale));
    mvhd += std::string(80, '\0');
    return box("ftyp", std::string("isom\0\0\0\0", 8)) + box("moov", box("mvhd", mvhd)) + box("mdat", std::string(256, '\x55'));
}

}  // namespace testing_support
