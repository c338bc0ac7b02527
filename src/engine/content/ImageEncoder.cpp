#include "engine/content/ImageEncoder.h"

#include <algorithm>

#include "engine/content/Texture2D.h"

// stb_image_write is compiled here only, and without file access.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// The library's own initialisers are short of fields; its warnings are not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace cv {

std::vector<uint8_t> ImageEncoder::EncodeJpeg(const Texture2D& texture, int32_t quality) {
    std::vector<uint8_t> out;
    const int32_t channels = texture.Channels();
    const auto& pixels = texture.Pixels();
    if (texture.Width() <= 0 || texture.Height() <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() < static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height()) * static_cast<size_t>(channels))
        return out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_jpg_to_func(append, &out, texture.Width(), texture.Height(), channels, pixels.data(),
                                std::clamp(quality, 1, 100)))
        out.clear();
    return out;
}

}  // namespace cv
