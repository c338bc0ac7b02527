#pragma once
// A render target: a colour and depth surface a camera can draw into instead of the screen,
// read back through Renderer::ReadPixels. It is data only; the render back end keeps the
// surface for as long as the target lives.
#include <cstdint>
#include <string>

namespace cv {

class RenderTexture {
public:
    static constexpr int32_t MaxSize = 8192;

    // The size is kept within 1 to MaxSize pixels a side.
    RenderTexture(int32_t width, int32_t height, std::string name = {});

    int32_t Width() const { return _width; }
    int32_t Height() const { return _height; }
    const std::string& Name() const { return _name; }

private:
    int32_t _width;
    int32_t _height;
    std::string _name;
};

}  // namespace cv
