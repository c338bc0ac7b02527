#pragma once
// Decodes PNG and JPEG images from outside bytes (stb_image). The header is read first, so
// an image is refused by its stated size before any pixel memory is taken.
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
};

class ImageDecoder {
public:
    // Largest side accepted, in pixels.
    static constexpr int32_t MaxSide = 8192;

    // The image with `channels` (3 or 4) channels a pixel, or none with `error` set.
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> encoded, int32_t channels, std::string* error = nullptr);
};

}  // namespace cv
