#include "engine/content/ImageDecoder.h"

#include <climits>

// stb_image is compiled here only, for the two formats content uses and without file access.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace cv {

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const uint8_t> encoded, int32_t channels, std::string* error) {
    auto fail = [&](std::string text) -> std::optional<DecodedImage> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    if (channels != 3 && channels != 4) return fail("unsupported channel count");
    if (encoded.empty()) return fail("no image data");
    if (encoded.size() > static_cast<size_t>(INT_MAX)) return fail("image data too large");
    int width = 0, height = 0, stored = 0;
    auto length = static_cast<int>(encoded.size());
    if (!stbi_info_from_memory(encoded.data(), length, &width, &height, &stored)) return fail("not a PNG or JPEG image");
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
        return fail("image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels refused");
    unsigned char* pixels = stbi_load_from_memory(encoded.data(), length, &width, &height, &stored, channels);
    if (!pixels) return fail(std::string("image decoding failed: ") + stbi_failure_reason());
    DecodedImage image;
    image.Width = width;
    image.Height = height;
    image.Channels = channels;
    image.Pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels));
    stbi_image_free(pixels);
    return image;
}

}  // namespace cv
