#pragma once
// The OpenGL 3.3 core back end (through libepoxy): it draws the renderer's views and the
// GUI pass's immediate drawing with the client's own programs (lit, unlit, skybox and
// screen), on the context that is current when it is made (the window's). Two conventions
// are fixed here once: front faces wind clockwise (the world is left-handed and the camera's
// projection mirrors nothing), and Texture2D rows run from the top, so pixels are uploaded
// and read back with their rows turned. Meshes, textures and render targets are uploaded on
// first use and again when their revision changes; the GL objects of what has been destroyed
// are released at the next frame. Nothing here needs more than GL 3.3. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderBackend.h"

namespace cv {

class GlProgram;
class Material;
class Mesh;
class RenderTexture;
class Texture2D;

class GlRenderBackend final : public IRenderBackend {
public:
    // Builds the programs on the current context; null (logged, the reason in `error`) when
    // they do not build.
    static std::unique_ptr<GlRenderBackend> Create(std::string* error = nullptr);
    // Releases every GL object; the context must still be current.
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void BeginFrame(int32_t screenWidth, int32_t screenHeight) override;
    void DrawView(const RenderView& view) override;
    void DrawScreen(const std::vector<ScreenDraw>& draws) override;
    bool ReadPixels(const RenderTexture* target, int32_t x, int32_t y, int32_t width, int32_t height,
                    std::vector<uint8_t>& rgba) override;

private:
    GlRenderBackend() = default;

    struct MeshBuffers {
        std::weak_ptr<cv::Mesh> Source;
        uint64_t Revision = 0;
        uint32_t Vao = 0, Vertices = 0, Indices = 0;
        int32_t IndexCount = 0;
    };
    struct TextureObject {
        std::weak_ptr<Texture2D> Source;
        uint64_t Revision = 0;
        uint32_t Id = 0;
    };
    struct TargetObject {
        std::weak_ptr<RenderTexture> Source;
        uint32_t Framebuffer = 0, Color = 0, Depth = 0;
    };

    bool Init(std::string* error);
    const MeshBuffers* Buffers(const std::shared_ptr<cv::Mesh>& mesh);
    uint32_t TextureId(const std::shared_ptr<Texture2D>& texture);
    uint32_t Framebuffer(const std::shared_ptr<RenderTexture>& target);
    void BindFramebuffer(const RenderView& view);
    void Clear(const RenderView& view);
    void DrawSkybox(const RenderView& view, const Material& skybox);
    void DrawMesh(const RenderView& view, const cv::DrawItem& item);
    void DrawOutline(const RenderView& view, const cv::DrawItem& item);
    void ReleaseDestroyed();
    void ReportErrors(const char* where);

    std::unique_ptr<GlProgram> _lit, _unlit, _skybox, _screen, _outline;
    // Whether the window's framebuffer has a stencil (render targets always have one), and
    // the stencil value of the last rim drawn into the current view.
    bool _screenStencil = false;
    int32_t _outlineMark = 0;
    uint32_t _white = 0;
    uint32_t _quadVao = 0, _quadBuffer = 0;
    uint32_t _cubeVao = 0, _cubeBuffer = 0;
    int32_t _screenWidth = 0, _screenHeight = 0;
    bool _errorReported = false;
    std::unordered_map<const cv::Mesh*, MeshBuffers> _meshes;
    std::unordered_map<const Texture2D*, TextureObject> _textures;
    std::unordered_map<const RenderTexture*, TargetObject> _targets;
    std::vector<uint8_t> _upload;
};

}  // namespace cv
