#include "engine/content/Texture2D.h"

#include <algorithm>

#include "engine/content/ImageDecoder.h"

namespace cv {

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain, std::string name)
    : Asset(std::move(name)), _width(std::max(width, 0)), _height(std::max(height, 0)), _format(format), _mipChain(mipChain) {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * static_cast<size_t>(Channels()), 0);
}

int32_t Texture2D::Channels() const {
    return _format == TextureFormat::DXT1 || _format == TextureFormat::RGB24 ? 3 : 4;
}

bool Texture2D::LoadImage(std::span<const uint8_t> encoded) {
    if (IsDestroyed()) return false;
    auto image = ImageDecoder::Decode(encoded, Channels());
    if (!image) return false;
    _width = image->Width;
    _height = image->Height;
    _pixels = std::move(image->Pixels);
    return true;
}

void Texture2D::Release() {
    std::vector<uint8_t>().swap(_pixels);
    _width = 0;
    _height = 0;
}

}  // namespace cv
