/*
 * Clamps each side on construction, so 0 becomes 1 and 10000 becomes 8192.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace cv {

RenderTexture::RenderTexture(int32_t width, int32_t height, std::string name)
    : _width(std::clamp(width, 1, MaxSize)), _height(std::clamp(height, 1, MaxSize)), _name(std::move(name)) {}

}  // namespace cv
