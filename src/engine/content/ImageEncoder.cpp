/*
 * Both encoders check that the texture holds enough bytes for its size and channel count, then let
 * stb_image_write hand its output to one shared callback, which gathers it in a vector. An
 * unusable texture and a failed write both give an empty vector.
 */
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

namespace {

// The library reads by size alone, so a short buffer would be read past its end: 10 x 10 with 4
// channels needs 400 bytes.
bool HasPixels(const Texture2D& texture) {
    const int32_t channels = texture.Channels();
    return texture.Width() > 0 && texture.Height() > 0 && (channels == 3 || channels == 4) &&
           texture.Pixels().size() >=
               static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height()) * static_cast<size_t>(channels);
}

// May run many times for one image, so each piece goes after the last.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<const uint8_t*>(data);
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> ImageEncoder::EncodeJpeg(const Texture2D& texture, int32_t quality) {
    std::vector<uint8_t> out;
    if (!HasPixels(texture)) return out;
    // A failed write may already have appended pieces; clearing them keeps a truncated image from
    // the caller.
    if (!stbi_write_jpg_to_func(Append, &out, texture.Width(), texture.Height(), texture.Channels(),
                                texture.Pixels().data(), std::clamp(quality, 1, 100)))
        out.clear();
    return out;
}

std::vector<uint8_t> ImageEncoder::EncodePng(const Texture2D& texture) {
    std::vector<uint8_t> out;
    if (!HasPixels(texture)) return out;
    const int32_t channels = texture.Channels();
    // The last argument is the bytes from one row to the next; rows have no padding.
    if (!stbi_write_png_to_func(Append, &out, texture.Width(), texture.Height(), channels, texture.Pixels().data(),
                                texture.Width() * channels))
        out.clear();
    return out;
}

}  // namespace cv
