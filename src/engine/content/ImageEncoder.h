#pragma once
// Encodes a texture's pixels as a JPEG image (stb_image_write), for screenshots that leave the
// device (the setup's preview picture), or as a PNG image (the client's --screenshot). Rows
// are written from the top, as textures keep them.
#include <cstdint>
#include <vector>

namespace cv {

class Texture2D;

class ImageEncoder {
public:
    static constexpr int32_t DefaultJpegQuality = 85;

    // The JPEG bytes of the texture; empty for a texture without pixels.
    static std::vector<uint8_t> EncodeJpeg(const Texture2D& texture, int32_t quality = DefaultJpegQuality);
    // The PNG bytes of the texture, alpha kept; empty for a texture without pixels.
    static std::vector<uint8_t> EncodePng(const Texture2D& texture);
};

}  // namespace cv
