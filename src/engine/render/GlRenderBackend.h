#pragma once
// The OpenGL 3.3 core back end (through libepoxy): it draws the renderer's views and the
// GUI pass's immediate drawing with the client's own programs (lit, unlit, skybox and
// screen), on the context that is current when it is made (the window's). Two conventions
// are fixed here once: front faces wind clockwise (the world is left-handed and the camera's
// projection mirrors nothing), and Texture2D rows run from the top, so pixels are uploaded
// and read back with their rows turned. Meshes, textures and render targets are uploaded on
// first use and again when their revision changes; the GL objects of what has been destroyed
// are released at the next frame. A view's opaque items are drawn in batches of one program
// and texture (near to far within each, an element's passes kept together), blended ones in
// the renderer's order; a program takes the view's uniforms once, a batch its material once,
// and only the state that changes from one draw to the next is set. Nothing here needs more
// than GL 3.3. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderBackend.h"
#include "engine/scene/EngineMath.h"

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

    // The uniforms of a mesh program, looked up once; -1 for those it does not have. What
    // was set last stays with the program, so equal values are not set again.
    struct MeshProgram {
        GlProgram* Program = nullptr;
        int32_t Model = -1, View = -1, Projection = -1, NormalMatrix = -1, MainST = -1, Color = -1, MainTex = -1;
        int32_t FogMode = -1, FogColor = -1, Fog = -1;
        int32_t AmbientMode = -1, AmbientSky = -1, AmbientEquator = -1, AmbientGround = -1;
        int32_t LightCount = -1, LightDirection = -1, LightColor = -1;
        int32_t Emission = -1, GlowTex = -1;
        uint64_t ViewStamp = 0;
        std::optional<Vec4> LastColor, LastST;
        std::optional<Vec3> LastEmission;
    };
    // The state bound while a view is drawn.
    struct Bound {
        MeshProgram* Program = nullptr;
        uint32_t Texture = ~0u, GlowTexture = ~0u, Vao = ~0u;
        int32_t Blended = -1;
    };

    bool Init(std::string* error);
    void FindUniforms(MeshProgram& mesh, GlProgram& program);
    MeshProgram* ProgramOf(const Material& material);
    // The order the view's items are drawn in, into _order.
    void BatchOrder(const RenderView& view);
    const MeshBuffers* Buffers(const std::shared_ptr<cv::Mesh>& mesh);
    uint32_t TextureId(const std::shared_ptr<Texture2D>& texture);
    uint32_t Framebuffer(const std::shared_ptr<RenderTexture>& target);
    void BindFramebuffer(const RenderView& view);
    void Clear(const RenderView& view);
    void DrawSkybox(const RenderView& view, const Material& skybox);
    void DrawMesh(const RenderView& view, const cv::DrawItem& item);
    void DrawOutline(const RenderView& view, const cv::DrawItem& item);
    void SetViewUniforms(const RenderView& view, MeshProgram& program);
    // The state every mesh of a view is drawn with, set once a view and again after a rim.
    void SetMeshState();
    void ReleaseDestroyed();
    void ReportErrors(const char* where);

    std::unique_ptr<GlProgram> _lit, _unlit, _skybox, _screen, _outline;
    MeshProgram _litMesh, _unlitMesh;
    uint64_t _viewStamp = 0;
    struct BatchKey {
        int32_t Queue;
        int32_t Program;
        uint32_t Texture;
        uint32_t Group;
        uint32_t Index;
        auto operator<=>(const BatchKey&) const = default;
    };
    std::vector<BatchKey> _batches;
    std::vector<uint32_t> _order;
    // Uploads bind what they upload, so they forget what the draw loop had bound.
    Bound _bound;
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
