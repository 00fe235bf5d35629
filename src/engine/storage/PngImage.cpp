/*
 * Builds a PNG in memory from rows that a callback supplies. Each row is stored as differences to
 * the pixel on its left, so an area of one colour becomes zeros, which Deflater folds into run
 * copies as the rows arrive. Its finished stream becomes the single IDAT chunk between IHDR and
 * IEND. The stream keeps state from row to row, so rows are added top to bottom and the stream is
 * finished once, after the last.
 */
#include "engine/storage/PngImage.h"

#include <array>
#include <stdexcept>

namespace engine {

namespace {

constexpr int kChannels = 3;
constexpr uint8_t kFilterSub = 1;  // each byte stored as its difference to the pixel on its left
constexpr int kMinMatch = 3, kMaxMatch = 258;
constexpr uint32_t kAdlerBase = 65521;

// The fixed-code deflate stream of one block, with the zlib frame around it.
class Deflater {
public:
    Deflater() {
        out_.push_back(static_cast<char>(0x78));  // deflate, 32 KiB window
        out_.push_back(static_cast<char>(0x01));  // no dictionary; the header is a multiple of 31
        bits(1, 1);                               // the last block
        bits(1, 2);                               // fixed codes
    }

    // Adds bytes: each run of one byte is a literal and copies of the byte before.
    void add(const uint8_t* data, size_t size) {
        // 300 equal bytes become one literal, a copy of 258 and a copy of 41. A rest of one or two
        // is written as literals, since a copy needs at least three. previous_ outlives the call,
        // so a run may go on into the next row.
        size_t i = 0;
        while (i < size) {
            const uint8_t value = data[i];
            if (!havePrevious_ || previous_ != value) {
                literal(value);
                ++i;
                continue;
            }
            size_t run = 0;
            while (i + run < size && data[i + run] == value && run < kMaxMatch) ++run;
            if (run >= kMinMatch) copy(static_cast<int>(run));
            else
                for (size_t k = 0; k < run; ++k) literal(value);
            i += run;
        }
    }

    // Closes the stream: unused high bits of the last byte stay zero, and the checksum follows
    // with its most significant byte first. out_ is moved away, so the object is spent afterwards.
    std::string finish() {
        code(0, 7);  // end of block
        if (bitCount_ > 0) out_.push_back(static_cast<char>(bitBuffer_));
        const uint32_t adler = (b_ << 16) | a_;
        for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<char>((adler >> shift) & 0xff));
        return std::move(out_);
    }

private:
    void bits(uint32_t value, int count) {  // least significant bit first
        for (int k = 0; k < count; ++k) {
            bitBuffer_ |= ((value >> k) & 1u) << bitCount_;
            if (++bitCount_ == 8) {
                out_.push_back(static_cast<char>(bitBuffer_));
                bitBuffer_ = 0;
                bitCount_ = 0;
            }
        }
    }
    void code(uint32_t value, int length) {  // Huffman codes go most significant bit first
        for (int k = length - 1; k >= 0; --k) bits((value >> k) & 1u, 1);
    }
    // Maps a literal (0 to 255), the end of block (256) or a length symbol (257 to 285) to its
    // fixed code: 200 becomes 0x1c8 in 9 bits, 269 becomes 13 in 7 bits.
    void symbol(int s) {
        if (s < 144) code(0x30 + s, 8);
        else if (s < 256) code(0x190 + (s - 144), 9);
        else if (s < 280) code(s - 256, 7);
        else code(0xc0 + (s - 280), 8);
    }
    void adler(uint8_t value, size_t times) {
        for (size_t k = 0; k < times; ++k) {
            // Reducing at every step keeps both sums below 65521, so neither overflows and b_ fits
            // the upper 16 bits of the checksum.
            a_ = (a_ + value) % kAdlerBase;
            b_ = (b_ + a_) % kAdlerBase;
        }
    }
    void literal(uint8_t value) {
        symbol(value);
        adler(value, 1);
        previous_ = value;
        havePrevious_ = true;
    }
    void copy(int length) {  // `length` copies of the byte just written (distance 1)
        static constexpr std::array<int, 29> kBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::array<int, 29> kExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        // Takes the largest base not above the length: 41 gives base 35, symbol 273 and the
        // remainder 6 in three extra bits. The length must be at least 3, or the search runs below
        // the table.
        int index = static_cast<int>(kBase.size()) - 1;
        while (kBase[static_cast<size_t>(index)] > length) --index;
        symbol(257 + index);
        bits(static_cast<uint32_t>(length - kBase[static_cast<size_t>(index)]), kExtra[static_cast<size_t>(index)]);
        code(0, 5);  // distance 1
        adler(previous_, static_cast<size_t>(length));
    }

    std::string out_;
    uint32_t bitBuffer_ = 0;
    int bitCount_ = 0;
    uint8_t previous_ = 0;
    bool havePrevious_ = false;
    uint32_t a_ = 1, b_ = 0;
};

void bigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the CRC covers the four type bytes as well.
    bigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    bigEndian(out, PngImage::Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

}  // namespace

uint32_t PngImage::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < t.size(); ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and on return lets a result be passed back as crc to continue over the
    // next piece of data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

std::string PngImage::Encode(int width, int height, const RowSource& rows) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("PngImage: an image of " + std::to_string(width) + "x" + std::to_string(height));
    std::string header;
    bigEndian(header, static_cast<uint32_t>(width));
    bigEndian(header, static_cast<uint32_t>(height));
    header += std::string{8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, adaptive filters, no interlace

    Deflater deflater;
    const size_t rowBytes = static_cast<size_t>(width) * kChannels;
    std::vector<uint8_t> row(rowBytes), filtered(rowBytes + 1);
    for (int y = 0; y < height; ++y) {
        rows(y, row);
        filtered[0] = kFilterSub;
        // Differences wrap modulo 256: 5 after 250 is stored as 11. The first pixel has no left
        // neighbour and is stored as it is.
        for (size_t i = 0; i < rowBytes; ++i)
            filtered[i + 1] = static_cast<uint8_t>(row[i] - (i >= kChannels ? row[i - kChannels] : 0));
        deflater.add(filtered.data(), filtered.size());
    }

    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", deflater.finish());
    chunk(png, "IEND", {});
    return png;
}

std::string PngImage::Plain(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    return Encode(width, height, [r, g, b](int, std::vector<uint8_t>& row) {
        for (size_t i = 0; i + 2 < row.size(); i += kChannels) {
            row[i] = r;
            row[i + 1] = g;
            row[i + 2] = b;
        }
    });
}

}  // namespace engine
