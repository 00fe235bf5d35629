#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Encodes RGB images (8 bits a channel) as PNG files, row by row, so a large image is never held
// whole. The compression only folds runs of equal bytes: plain areas shrink a lot, others little.
class PngImage {
public:
    static constexpr int kMaxSide = 16384;

    // Fills `row` (width × 3 bytes, already sized) with the pixels of row y, top first.
    using RowSource = std::function<void(int y, std::vector<uint8_t>& row)>;

    // The PNG bytes; throws std::invalid_argument for a side outside 1..kMaxSide.
    static std::string Encode(int width, int height, const RowSource& rows);
    // An image of one colour.
    static std::string Plain(int width, int height, uint8_t r, uint8_t g, uint8_t b);
    // The CRC-32 of the PNG chunks.
    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
};

}  // namespace engine
