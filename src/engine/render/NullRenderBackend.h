#pragma once
// The render back end of tests and of the headless client: it draws nothing and keeps what
// it was given, frame by frame, in storage it reuses, so an idle frame allocates nothing. A
// read-back gives every pixel the colour the target was last cleared to (black before any
// clear), since nothing else is drawn.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/IRenderBackend.h"

namespace cv {

class NullRenderBackend final : public IRenderBackend {
public:
    // The frames begun so far.
    int64_t Frames() const { return _frames; }
    // The views drawn since the last frame began, in order.
    std::span<const RenderView> Views() const { return {_views.data(), _viewCount}; }
    // The immediate drawing of the last GUI pass.
    const std::vector<ScreenDraw>& ScreenDraws() const { return _screenDraws; }

    void BeginFrame(int32_t screenWidth, int32_t screenHeight) override;
    void DrawView(const RenderView& view) override;
    void DrawScreen(const std::vector<ScreenDraw>& draws) override;
    bool ReadPixels(const RenderTexture* target, int32_t x, int32_t y, int32_t width, int32_t height,
                    std::vector<uint8_t>& rgba) override;

private:
    struct Cleared {
        std::weak_ptr<RenderTexture> Target;
        Vec4 Color;
    };
    Vec4* ClearColorOf(const RenderTexture* target);

    int64_t _frames = 0;
    std::vector<RenderView> _views;
    size_t _viewCount = 0;
    std::vector<ScreenDraw> _screenDraws;
    Vec4 _screen{0, 0, 0, 1};
    std::vector<Cleared> _targets;
};

}  // namespace cv
