#pragma once
// A grey JPEG picture of a size, as a content host serves one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/ImageEncoder.h"
#include "engine/content/Texture2D.h"

namespace cv::test {

inline std::string JpegPicture(int32_t width, int32_t height) {
    Texture2D texture(width, height, TextureFormat::RGB24, false, "picture");
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 200);
    texture.SetPixels32(0, 0, width, height, pixels);
    auto bytes = ImageEncoder::EncodeJpeg(texture);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace cv::test
