#pragma once
// What draws the frames: the null back end keeps what it is given as data; the OpenGL back
// end draws it. The renderer calls it on the main thread, inside the frame's render step
// and GUI pass, and for reads at the end of the frame (before the window presents).
#include <cstdint>
#include <vector>

#include "engine/render/RenderView.h"

namespace cv {

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    // The render step of a frame starts; the screen is that many pixels and starts black.
    virtual void BeginFrame(int32_t screenWidth, int32_t screenHeight) = 0;
    // Clears the view's target as it says, then draws its items in order.
    virtual void DrawView(const RenderView& view) = 0;
    // Draws the GUI pass's immediate drawing onto the screen, over everything, in order.
    virtual void DrawScreen(const std::vector<ScreenDraw>& draws) = 0;
    // Reads a rectangle of a target (null: the screen), `x` and `y` from its bottom-left
    // corner, into `rgba`: 4 bytes a pixel, rows from the top. The rectangle lies within the
    // target. False when the back end cannot read it.
    virtual bool ReadPixels(const RenderTexture* target, int32_t x, int32_t y, int32_t width, int32_t height,
                            std::vector<uint8_t>& rgba) = 0;
};

}  // namespace cv
