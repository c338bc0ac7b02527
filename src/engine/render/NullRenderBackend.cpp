/*
 * Records views and screen draws, and remembers one clear colour for the screen and one for each
 * render texture cleared so far. DrawView updates those colours and ReadPixels fills its result
 * from them. BeginFrame resets the screen's colour, while a texture's lasts as long as the texture
 * does.
 */
#include "engine/render/NullRenderBackend.h"

#include <algorithm>
#include <cmath>

namespace cv {

void NullRenderBackend::BeginFrame(int32_t, int32_t) {
    ++_frames;
    _viewCount = 0;
    _screen = Vec4(0, 0, 0, 1);
    std::erase_if(_targets, [](const Cleared& c) { return c.Target.expired(); });
}

// A null target means the screen. The pointer may lead into _targets, so it holds only until that
// list changes.
Vec4* NullRenderBackend::ClearColorOf(const RenderTexture* target) {
    if (!target) return &_screen;
    // An expired entry locks to null and cannot match, so a new texture at a reused address does
    // not inherit the old colour.
    for (auto& cleared : _targets)
        if (cleared.Target.lock().get() == target) return &cleared.Color;
    return nullptr;
}

void NullRenderBackend::DrawView(const RenderView& view) {
    // Copied over the views of earlier frames, whose storage is kept.
    if (_viewCount < _views.size()) _views[_viewCount] = view;
    else _views.push_back(view);
    ++_viewCount;
    // No sky is drawn, so a skybox clear counts as the background colour.
    const bool clearsColor = view.ClearFlags == CameraClearFlags::SolidColor || view.ClearFlags == CameraClearFlags::Skybox;
    if (!clearsColor) return;
    if (Vec4* color = ClearColorOf(view.Target.get())) *color = view.BackgroundColor;
    else _targets.push_back({view.Target, view.BackgroundColor});
}

void NullRenderBackend::DrawScreen(const std::vector<ScreenDraw>& draws) { _screenDraws = draws; }

bool NullRenderBackend::ReadPixels(const RenderTexture* target, int32_t, int32_t, int32_t width, int32_t height,
                                   std::vector<uint8_t>& rgba) {
    const Vec4* color = ClearColorOf(target);
    const Vec4 black(0, 0, 0, 1);
    const Vec4& c = color ? *color : black;
    uint8_t pixel[4];
    // Clamped first so the byte cannot wrap, then rounded: 0.5 gives 127.5 and so 128, and 1.5
    // gives 255.
    for (int i = 0; i < 4; ++i) pixel[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255));
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) std::copy_n(pixel, 4, &rgba[i]);
    return true;
}

}  // namespace cv
