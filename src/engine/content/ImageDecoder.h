#pragma once
// Decodes PNG and JPEG images from outside bytes (stb_image). The header is read first, so
// an image is refused by its stated size before any pixel memory is taken: a side beyond
// MaxSide or the size the caller asked for, more pixels than MaxPixels. A JPEG's cost is its
// pixels once per scan, and stb_image takes what lies past the end of the data for zeros, so
// a JPEG of more than MaxScans scans, or with fewer bytes than one bit for each of its blocks
// (the least any scan of all of them needs), is refused too: what an image costs to decode
// (Work) is bounded by the bytes it came in. Any thread: the decoder keeps no state.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cv {

struct DecodedImage {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Channels = 0;
    std::vector<uint8_t> Pixels;
    // The pixels decoded, once a scan: what the decode cost.
    int64_t Work = 0;
};

// What the header of an image says: its size and, for a JPEG, its scans (1 for a PNG).
struct ImageInfo {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Scans = 1;
    int64_t Pixels() const { return int64_t{Width} * Height; }
};

// The largest image a caller takes: the size it asked the content host for.
struct ImageLimits {
    int32_t MaxWidth = 8192;
    int32_t MaxHeight = 8192;
};

class ImageDecoder {
public:
    // Largest side accepted, in pixels.
    static constexpr int32_t MaxSide = 8192;
    // Most pixels of one image: a picture of 4,096 x 4,096, the most the client asks a host for.
    static constexpr int64_t MaxPixels = int64_t{4096} * 4096;
    // Most scans of a JPEG: a progressive picture has ten or so.
    static constexpr int32_t MaxScans = 32;

    // The header's size and scans, checked as Decode checks them (the limits, the pixel
    // count, the scans, the bytes a JPEG needs), or none with `error` set.
    static std::optional<ImageInfo> ReadInfo(std::span<const uint8_t> encoded, const ImageLimits& limits = {},
                                             std::string* error = nullptr);
    // The image with `channels` (3 or 4) channels a pixel, or none with `error` set.
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> encoded, int32_t channels, std::string* error = nullptr,
                                              const ImageLimits& limits = {});
};

}  // namespace cv
