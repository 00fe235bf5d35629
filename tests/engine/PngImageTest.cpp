/*
 * Checks the PNG encoder by decoding its output with a small reader kept here, and checks that a
 * screen capture takes the device's size. The reader splits the file into chunks, joins and
 * inflates the image data, then undoes the row filter to get RGB bytes. It accepts only fixed-code
 * blocks, 8-bit RGB and the Sub filter, so an encoder that chose another valid form would fail
 * here until the reader learned it too.
 */
#include "engine/storage/PngImage.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/device/Device.h"
#include "engine/storage/Paths.h"
#include "engine/device/ScreenCapture.h"
#include "support/EngineHarness.h"

namespace {

using engine::PngImage;

// Takes the most significant byte first: 00 00 01 2C gives 300. The checked access throws if fewer
// than four bytes are left.
uint32_t bigEndian(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(s.at(at + i));
    return v;
}

struct Chunk {
    std::string type, data;
};

// The chunks of a PNG file, each checked against its CRC.
std::vector<Chunk> chunksOf(const std::string& png) {
    if (png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) throw std::runtime_error("no PNG signature");
    std::vector<Chunk> chunks;
    for (size_t at = 8; at < png.size();) {
        const uint32_t length = bigEndian(png, at);
        // The type and the data are taken together because the CRC covers both, but not the length
        // field.
        const std::string body = png.substr(at + 4, 4 + length);
        const uint32_t crc = bigEndian(png, at + 8 + length);
        if (PngImage::Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()) != crc)
            throw std::runtime_error("bad CRC of " + body.substr(0, 4));
        chunks.push_back({body.substr(0, 4), body.substr(4)});
        // Length, type and CRC take 4 bytes each around the data. A 13-byte IHDR at offset 8 puts
        // the next chunk at 33.
        at += 12 + length;
    }
    return chunks;
}

// Inflates a zlib stream of fixed-code blocks (what the encoder writes) and checks its Adler-32.
std::vector<uint8_t> inflateFixed(const std::string& z) {
    size_t bitPos = 16;  // after the two header bytes
    // Bits come out of each byte lowest first.
    auto bit = [&]() -> uint32_t {
        const auto byte = static_cast<uint8_t>(z.at(bitPos / 8));
        return (byte >> (bitPos++ % 8)) & 1u;
    };
    // Plain numbers, such as the extra bits, are stored lowest bit first.
    auto bits = [&](int n) {
        uint32_t v = 0;
        for (int k = 0; k < n; ++k) v |= bit() << k;
        return v;
    };
    // Huffman codes are packed highest bit first, the reverse of plain numbers, so the two readers
    // can't be swapped.
    auto huff = [&](int n) {
        uint32_t v = 0;
        for (int k = 0; k < n; ++k) v = (v << 1) | bit();
        return v;
    };
    // Reads 7 bits and lengthens the code only when it fits no shorter range. Seven bits up to
    // 0x17 give 256 to 279, eight bits give 0 to 143 or 280 to 287, and nine bits give 144 to 255.
    // The 8-bit code 0x31 is 1, and the 9-bit code 0x191 is 145.
    auto symbol = [&]() -> int {
        uint32_t c = huff(7);
        if (c <= 0x17) return static_cast<int>(256 + c);
        c = (c << 1) | bit();
        if (c >= 0x30 && c <= 0xbf) return static_cast<int>(c - 0x30);
        if (c >= 0xc0 && c <= 0xc7) return static_cast<int>(280 + c - 0xc0);
        c = (c << 1) | bit();
        return static_cast<int>(144 + c - 0x190);
    };
    // Shortest copy length for each symbol from 257 on; kExtra says how many bits to add. Symbol
    // 266 is index 9: base 13 plus one bit, so 13 or 14.
    static constexpr std::array<int, 29> kBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> kExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr std::array<int, 30> kDist{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                               33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    std::vector<uint8_t> out;
    for (bool last = false; !last;) {
        last = bit() == 1;
        if (bits(2) != 1) throw std::runtime_error("not a fixed-code block");
        for (int s = symbol(); s != 256; s = symbol()) {
            if (s < 256) {
                out.push_back(static_cast<uint8_t>(s));
                continue;
            }
            const auto i = static_cast<size_t>(s - 257);
            const int length = kBase.at(i) + static_cast<int>(bits(kExtra.at(i)));
            const auto d = static_cast<size_t>(huff(5));
            // Distance codes gain one extra bit for every two codes from 4 on. Code 5 has base 7
            // and one extra bit, so it means 7 or 8.
            const int extra = d < 4 ? 0 : static_cast<int>(d / 2 - 1);
            const size_t distance = static_cast<size_t>(kDist.at(d)) + bits(extra);
            if (distance > out.size()) throw std::runtime_error("a copy before the start");
            // Copies byte by byte because the source may overlap what is being written: distance 1
            // and length 5 after a 7 appends five more 7s.
            for (int k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
        }
    }
    uint32_t a = 1, b = 0;
    for (uint8_t v : out) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // The checksum starts on the next whole byte: after 83 bits that is byte 11.
    const size_t end = (bitPos + 7) / 8;
    if (bigEndian(z, end) != ((b << 16) | a)) throw std::runtime_error("bad Adler-32");
    return out;
}

// The pixels back from a PNG of "Sub"-filtered RGB rows.
std::vector<uint8_t> pixelsOf(const std::string& png, uint32_t& width, uint32_t& height) {
    const auto chunks = chunksOf(png);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    width = bigEndian(chunks.front().data, 0);
    height = bigEndian(chunks.front().data, 4);
    // Bit depth 8, colour type 2 (RGB), then three zeros. The braces build five characters, zeros
    // included, where a C string would stop at the first zero.
    EXPECT_EQ(chunks.front().data.substr(8), std::string({8, 2, 0, 0, 0}));
    std::string z;
    // One zlib stream may run across several IDAT chunks, so they are joined before inflating.
    for (const auto& c : chunks)
        if (c.type == "IDAT") z += c.data;
    const auto raw = inflateFixed(z);
    const size_t row = width * 3;
    EXPECT_EQ(raw.size(), height * (row + 1));
    std::vector<uint8_t> pixels;
    for (size_t y = 0; y < height; ++y) {
        EXPECT_EQ(raw[y * (row + 1)], 1);  // the "Sub" filter
        for (size_t x = 0; x < row; ++x) {
            // The first pixel of a row has no left neighbour and adds 0. Sums wrap at 256: 251
            // stored after a left value of 10 gives 5.
            const uint8_t left = x >= 3 ? pixels[y * row + x - 3] : 0;
            pixels.push_back(static_cast<uint8_t>(raw[y * (row + 1) + 1 + x] + left));
        }
    }
    return pixels;
}

TEST(PngImage, APatternedImageComesBackPixelForPixel) {
    constexpr int kW = 300, kH = 7;  // rows longer than the longest copy
    // The left half is flat, so it filters to zeros. The right half rises by 7 a pixel and filters
    // to 7s. Between them, at x 150 in row 0, red drops from 40 to 26, which is stored as 242 and
    // tests the wrap.
    auto colour = [](int x, int y, int c) { return static_cast<uint8_t>(x < 150 ? 40 + c : (x * 7 + y * 13 + c * 29) % 256); };
    const auto png = PngImage::Encode(kW, kH, [&](int y, std::vector<uint8_t>& row) {
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c) row[static_cast<size_t>(x * 3 + c)] = colour(x, y, c);
    });
    uint32_t w = 0, h = 0;
    const auto pixels = pixelsOf(png, w, h);
    ASSERT_EQ(w, static_cast<uint32_t>(kW));
    ASSERT_EQ(h, static_cast<uint32_t>(kH));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(pixels[static_cast<size_t>((y * kW + x) * 3 + c)], colour(x, y, c)) << x << "," << y;
}

TEST(PngImage, APlainScreenSizedImageIsSmall) {
    const auto png = PngImage::Plain(1080, 2340, 1, 2, 3);
    // A 258-byte copy at a short distance costs 13 bits, so about 48 kB is reachable and the limit
    // leaves room.
    EXPECT_LT(png.size(), 100000u);  // 7.5 MB of pixels
    uint32_t w = 0, h = 0;
    const auto pixels = pixelsOf(png, w, h);
    EXPECT_EQ(w, 1080u);
    EXPECT_EQ(h, 2340u);
    EXPECT_EQ(pixels[0], 1);
    EXPECT_EQ(pixels[pixels.size() - 1], 3);
}

TEST(PngImage, SidesOutsideTheRangeAreRefused) {
    // Zero, negative and one past the maximum, each beside a side that is in range.
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{PngImage::kMaxSide + 1, 1}})
        EXPECT_THROW(PngImage::Plain(w, h, 0, 0, 0), std::invalid_argument) << w << "x" << h;
}

TEST(ScreenCapture, TheCaptureHasTheDevicesScreenSize) {
    testing_support::EngineHarness harness;
    auto& info = engine::Device::get().mutableInfo();
    // Set before the capture, which takes its size from here. The sides differ, so swapping them
    // would show.
    info.screenWidth = 720;
    info.screenHeight = 1280;
    const auto path = engine::Paths::get().cacheDir() + "/sharedImg.png";
    ASSERT_TRUE(engine::ScreenCapture::get().captureTo(path));
    std::ifstream in(path, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    uint32_t w = 0, h = 0;
    pixelsOf(png, w, h);
    EXPECT_EQ(w, 720u);
    EXPECT_EQ(h, 1280u);
}

}  // namespace
