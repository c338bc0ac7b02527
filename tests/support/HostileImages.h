#pragma once
// Pictures that cost far more to decode than their bytes suggest. A progressive JPEG of one
// grey channel whose first scan sets every block's DC to 0 and whose further scans refine it
// bit by bit: each scan is a pass over every block, though it carries no byte (stb_image reads
// zeros past what is there). tests/fuzz/MakeImageSeeds.py writes the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace cv::test {

// `scans` scans of a `width` x `height` picture, the first followed by `dataBytes` zero bytes
// of coded data (one bit a block: a block's DC difference is the one-bit code 0).
inline std::vector<uint8_t> ProgressiveJpeg(uint16_t width, uint16_t height, int scans, size_t dataBytes) {
    std::vector<uint8_t> out{0xFF, 0xD8};
    auto segment = [&](uint8_t marker, std::vector<uint8_t> body) {
        const size_t length = body.size() + 2;
        out.insert(out.end(), {0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
        out.insert(out.end(), body.begin(), body.end());
    };
    std::vector<uint8_t> table{0x00};
    table.insert(table.end(), 64, 1);
    segment(0xDB, table);  // one quantisation table of ones
    segment(0xC2, {8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height), static_cast<uint8_t>(width >> 8),
                   static_cast<uint8_t>(width), 1, 1, 0x11, 0});  // progressive, one channel
    std::vector<uint8_t> huffman{0x00, 1};
    huffman.insert(huffman.end(), 15, 0);
    huffman.push_back(0);
    segment(0xC4, huffman);  // DC table 0: the one-bit code 0 for a difference of 0
    segment(0xDA, {1, 1, 0x00, 0, 0, 0x00});  // DC, first pass
    out.insert(out.end(), dataBytes, 0);
    for (int scan = 1; scan < scans; ++scan) segment(0xDA, {1, 1, 0x00, 0, 0, 0x10});  // DC, a refining pass
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

}  // namespace cv::test
