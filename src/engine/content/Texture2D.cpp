/*
 * Keeps a texture as one byte array, row after row without padding, with three or four bytes a
 * pixel by its format. A decoded image replaces size and pixels together, while single pixels and
 * blocks are written through one clipping routine. Each successful change, and the release, raises
 * the revision.
 */
#include "engine/content/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ImageDecoder.h"

namespace cv {

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain, std::string name)
    : Asset(std::move(name)), _width(std::max(width, 0)), _height(std::max(height, 0)), _format(format), _mipChain(mipChain) {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * static_cast<size_t>(Channels()), 0);
}

// Pixels are held uncompressed even for DXT1, which is stored like RGB24.
int32_t Texture2D::Channels() const {
    return _format == TextureFormat::DXT1 || _format == TextureFormat::RGB24 ? 3 : 4;
}

bool Texture2D::LoadImage(std::span<const uint8_t> encoded) {
    if (IsDestroyed()) return false;
    // Decoding to the format's own channel count lets TakeImage accept the result; on failure the
    // old pixels stay.
    auto image = ImageDecoder::Decode(encoded, Channels());
    return image && TakeImage(std::move(*image));
}

bool Texture2D::TakeImage(DecodedImage&& image) {
    // Another channel count would break the indexing, which goes by the format. The size, however,
    // is taken from the image.
    if (IsDestroyed() || image.Channels != Channels()) return false;
    _width = image.Width;
    _height = image.Height;
    _pixels = std::move(image.Pixels);
    ++_revision;
    return true;
}

namespace {
uint8_t ToByte(float channel) {
    // NaN reads as 0.
    float clamped = channel >= 0 ? std::min(channel, 1.0f) : 0.0f;
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128.
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}
}  // namespace

bool Texture2D::SetPixel(int32_t x, int32_t y, const Vec4& color) {
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    return SetPixels32(x, y, 1, 1, rgba);
}

Vec4 Texture2D::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Vec4(0);
    const size_t channels = static_cast<size_t>(Channels());
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * channels];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels == 4 ? p[3] / 255.0f : 1.0f};
}

bool Texture2D::SetPixels32(int32_t x, int32_t y, int32_t width, int32_t height, std::span<const uint8_t> rgba) {
    // Dividing avoids a product that could overflow: a 2 x 3 block needs 24 bytes, and 24 / 4 / 2
    // = 3 rows.
    if (width <= 0 || height <= 0 || rgba.size() / 4 / static_cast<size_t>(width) < static_cast<size_t>(height))
        return false;
    // The block clipped to the texture, in 64 bits so no sum overflows.
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t{x} + width, _width);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + height, _height);
    if (left >= right || top >= bottom) return false;
    const size_t channels = static_cast<size_t>(Channels());
    for (int64_t row = top; row < bottom; ++row)
        for (int64_t column = left; column < right; ++column) {
            // Source offsets count from the unclipped corner: with x = -2, texture column 0 takes
            // source column 2.
            const uint8_t* from = &rgba[static_cast<size_t>(((row - y) * width + (column - x)) * 4)];
            uint8_t* to = &_pixels[static_cast<size_t>(row * _width + column) * channels];
            // With three channels the source's alpha is dropped.
            std::copy_n(from, channels, to);
        }
    ++_revision;
    return true;
}

void Texture2D::Release() {
    // Swapping with an empty vector frees the memory, which clear() would keep.
    std::vector<uint8_t>().swap(_pixels);
    _width = 0;
    _height = 0;
    ++_revision;
}

}  // namespace cv
