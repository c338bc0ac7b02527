#pragma once
// The renderer seam: it turns the scene into plain views and hands them to the installed
// back end, the null one unless another is set. Each frame's render step draws every enabled
// camera from the lowest depth up; a camera draws the enabled renderers on the layers of its
// culling mask, in render-queue order (opaque ones near to far, blended ones far to near).
// Then every enabled UI camera draws the renderers on its layers (a 3D model inside a
// widget) over them, without fog or lights, one world unit a screen pixel.
// The immediate drawing that GUI-pass code asks for is drawn at the end of the GUI pass.
// Read-backs of the screen belong in end-of-frame routines, which run before the window
// presents the frame. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/IRenderBackend.h"
#include "engine/render/RenderView.h"

namespace cv {

class Camera;
class UICamera;
class NullRenderBackend;
class RenderTexture;
class Texture2D;

class Renderer {
public:
    // The back end that draws; null installs the null back end. Not owned. The first call
    // hooks the renderer into the frame loop's render and GUI slots, for good.
    static void SetBackend(IRenderBackend* backend);
    static IRenderBackend& Backend();
    // The built-in null back end, which draws while no other is set.
    static NullRenderBackend& NullBackend();

    // The render step of a frame: the back end's frame start, then every enabled camera.
    static void RenderFrame();
    // Draws one camera now.
    static void RenderCamera(const Camera& camera);
    // The view a camera draws now.
    static void BuildView(const Camera& camera, RenderView& view);
    static void BuildView(const UICamera& camera, RenderView& view);

    // What is drawn over the cameras' views at the end of each render step (the overlay's
    // widgets), asked for then into a list the renderer keeps; empty: nothing.
    static void SetOverlaySource(std::function<void(std::vector<ScreenDraw>&)> source);

    // Immediate drawing, for the GUI pass: a filled box, or a texture tinted by `color`.
    static void DrawRect(const ScreenRect& rect, const Vec4& color, int32_t depth = 0);
    // `uv` is the part of the texture shown (left, top, right, bottom, rows from the top).
    static void DrawTexture(const ScreenRect& rect, std::shared_ptr<Texture2D> texture, const Vec4& color = Vec4(1),
                            int32_t depth = 0, const Vec4& uv = Vec4(0, 0, 1, 1));
    // Draws what the GUI pass asked for, deepest first, and starts a new list.
    static void FlushScreen();

    // Reads a rectangle of a target (null: the screen), `x` and `y` from its bottom-left
    // corner, into `into` with its top-left pixel at (`intoX`, `intoY`), so the picture
    // stands upright; what falls outside `into` is left out. False (logged) for a rectangle
    // that does not lie within the target, or when the back end cannot read.
    static bool ReadPixels(const RenderTexture* target, int32_t x, int32_t y, int32_t width, int32_t height,
                           Texture2D& into, int32_t intoX = 0, int32_t intoY = 0);
};

}  // namespace cv
