#pragma once
// A two-dimensional texture: pixels in memory, 8 bits a channel, rows from the top; pixel
// (x, y) is column x of row y. The format says whether it keeps an alpha channel (DXT5,
// RGBA32) or not (DXT1, RGB24); the renderer compresses as it likes. Every change of the
// pixels or the size counts up the revision, which tells the render back end to upload again.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/EngineMath.h"

namespace cv {

enum class TextureFormat : int32_t { RGBA32 = 4, RGB24 = 3, DXT1 = 10, DXT5 = 12 };
enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1 };

struct DecodedImage;

class Texture2D final : public Asset {
public:
    Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              std::string name = {});
    static constexpr std::string_view StaticTypeName() { return "Texture2D"; }
    std::string_view TypeName() const override { return StaticTypeName(); }

    int32_t Width() const { return _width; }
    int32_t Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    bool HasAlpha() const { return Channels() == 4; }
    int32_t Channels() const;
    bool MipChain() const { return _mipChain; }
    cv::FilterMode FilterMode() const { return _filterMode; }
    void SetFilterMode(cv::FilterMode mode) { _filterMode = mode; }
    TextureWrapMode WrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { _wrapMode = mode; }
    // Added to the mip level the sampler picks: below 0 keeps a texture sharper at a slant.
    float MipMapBias() const { return _mipMapBias; }
    void SetMipMapBias(float bias) { _mipMapBias = bias; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    uint64_t Revision() const { return _revision; }

    // Decodes a PNG or JPEG image into the texture, which takes the image's size; false
    // (and the texture unchanged) for bytes that are no image or one too large.
    bool LoadImage(std::span<const uint8_t> encoded);
    // Takes an image decoded elsewhere (another thread) and its size; false (the texture
    // unchanged) for a destroyed texture or an image of other channels than its format's.
    bool TakeImage(DecodedImage&& image);

    // Pixel writes and reads, channels 0 to 1; a texture without alpha drops it and reads
    // it as 1. False, and nothing written, for a pixel outside the texture.
    bool SetPixel(int32_t x, int32_t y, const Vec4& color);
    Vec4 GetPixel(int32_t x, int32_t y) const;
    // Writes a block of RGBA bytes (rows from the top, 4 bytes a pixel) with its top-left
    // pixel at (x, y); the part outside the texture is left out. False when `rgba` is shorter
    // than the block or nothing of it falls inside.
    bool SetPixels32(int32_t x, int32_t y, int32_t width, int32_t height, std::span<const uint8_t> rgba);

protected:
    void Release() override;

private:
    int32_t _width;
    int32_t _height;
    TextureFormat _format;
    bool _mipChain;
    cv::FilterMode _filterMode = cv::FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    float _mipMapBias = 0;
    std::vector<uint8_t> _pixels;
    uint64_t _revision = 0;
};

}  // namespace cv
