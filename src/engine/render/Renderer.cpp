#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/UICamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/WorldTextLabel.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv {
namespace {

// What one item of a view draws, while the view is built.
struct Found {
    const std::shared_ptr<cv::Mesh>* Mesh;
    const std::shared_ptr<cv::Material>* Material;
    const Mat4* ToWorld;
    const MeshRenderer* Renderer;
    int32_t Queue;
    float Depth;
};

// An item's place in the drawing order: its key, then its place in the collection.
struct SortKey {
    uint64_t Key;
    uint32_t Index;
};

// The drawing order as one number: the render queue first; opaque items near to far, so the
// depth test spares work; blended ones far to near, so each blends over what lies behind it.
uint64_t DrawOrder(int32_t queue, float depth) {
    uint32_t bits = std::bit_cast<uint32_t>(depth);
    // Ordered like the floats: negative ones turned over, positive ones above them.
    bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    if (queue > Shader::OpaqueQueueLimit) bits = ~bits;
    return (static_cast<uint64_t>(static_cast<uint32_t>(queue)) << 32) | bits;
}

// A stable sort by key, a byte at a time from the lowest (ties keep their order), skipping
// the bytes in which every key is the same.
void SortByKey(std::vector<SortKey>& keys, std::vector<SortKey>& scratch) {
    const uint64_t first = keys.empty() ? 0 : keys.front().Key;
    uint64_t varying = 0;
    for (const SortKey& k : keys) varying |= k.Key ^ first;
    scratch.resize(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        if (((varying >> shift) & 0xFF) == 0) continue;
        std::array<uint32_t, 257> start{};
        for (const SortKey& k : keys) ++start[((k.Key >> shift) & 0xFF) + 1];
        for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (const SortKey& k : keys) scratch[start[(k.Key >> shift) & 0xFF]++] = k;
        keys.swap(scratch);
    }
}

struct State {
    NullRenderBackend null;
    IRenderBackend* backend = &null;
    bool hooked = false;
    // Kept from frame to frame, so an idle frame reuses their storage.
    std::vector<Camera*> cameras;
    RenderView view;
    std::vector<Found> found;
    std::vector<SortKey> order, sorted;
    std::vector<ScreenDraw> screen;
    std::function<void(std::vector<ScreenDraw>&)> overlay;
    std::vector<ScreenDraw> overlayDraws;
    std::vector<uint8_t> pixels;
};

State& Current() {
    // Never destroyed: renderers and cameras that outlive static destruction still find it.
    static State* state = new State();
    return *state;
}

bool OnMask(const GameObject& object, uint32_t mask) {
    const int32_t layer = object.Layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// The planes of a view's clip space in world space (inside where a plane's value is not
// negative): left, right, bottom, top, near, far.
using Frustum = std::array<Vec4, 6>;

Frustum FrustumOf(const Mat4& worldToClip) {
    auto row = [&](int r) { return Vec4(worldToClip[0][r], worldToClip[1][r], worldToClip[2][r], worldToClip[3][r]); };
    const Vec4 w = row(3);
    return {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
}

// Whether a world box lies wholly outside one plane of the view.
bool Outside(const Frustum& frustum, const Bounds& box) {
    for (const Vec4& plane : frustum) {
        const Vec3 normal(plane);
        const float reach = glm::dot(box.Extents, glm::abs(normal));
        if (glm::dot(normal, box.Center) + plane.w + reach < 0) return true;
    }
    return false;
}

// The world box of a local one under a matrix: the centre moves, the extents take the
// absolute value of the rotation and scale.
Bounds ToWorld(const Mat4& toWorld, const Bounds& local) {
    Bounds world;
    world.Center = Vec3(toWorld * Vec4(local.Center, 1));
    for (int axis = 0; axis < 3; ++axis)
        for (int column = 0; column < 3; ++column) world.Extents[axis] += std::fabs(toWorld[column][axis]) * local.Extents[column];
    return world;
}

// The renderers on the layers of `mask` that the view can see, in drawing order.
void CollectItems(uint32_t mask, const Vec3& forward, RenderView& view) {
    State& state = Current();
    // What each item draws, by reference into the renderers (nothing changes them while the
    // view is built); the items themselves are made once, in their order.
    auto& found = state.found;
    auto& order = state.order;
    found.clear();
    order.clear();
    auto add = [&](const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, const Mat4& toWorld,
                   float depth, const MeshRenderer* renderer) {
        const int32_t queue = material->RenderQueue();
        order.push_back({DrawOrder(queue, depth), static_cast<uint32_t>(found.size())});
        found.push_back({&mesh, &material, &toWorld, renderer, queue, depth});
    };
    const Frustum frustum = FrustumOf(view.Projection * view.WorldToCamera);
    for (MeshRenderer* renderer : MeshRenderer::AllEnabled()) {
        const GameObject* object = renderer->GetGameObject();
        const MeshFilter* filter = renderer->Filter();
        if (!object || !filter || !OnMask(*object, mask)) continue;
        const auto& mesh = filter->SharedMesh();
        if (!mesh || mesh->Triangles().empty()) continue;
        const Mat4& toWorld = renderer->GetTransform().LocalToWorld();
        const Bounds bounds = ToWorld(toWorld, mesh->GetBounds());
        // What lies wholly outside the view is not drawn (its box tells).
        if (Outside(frustum, bounds)) continue;
        const float depth = glm::dot(bounds.Center - view.CameraPosition, forward);
        // One pass a material slot, each in its own queue.
        for (const auto& material : renderer->SharedMaterials())
            if (material) add(mesh, material, toWorld, depth, renderer);
    }
    // Texts in the scene are drawn by real back ends only: the null one keeps their labels as data.
    if (state.backend != &state.null) {
        for (WorldTextLabel* label : WorldTextLabel::AllEnabled()) {
            const GameObject* object = label->GetGameObject();
            if (!object || !OnMask(*object, mask)) continue;
            const auto& mesh = label->UpdateTextMesh();
            if (!mesh || mesh->Triangles().empty() || !label->TextMaterial()) continue;
            add(mesh, label->TextMaterial(), label->GetTransform().LocalToWorld(),
                glm::dot(label->GetTransform().Position() - view.CameraPosition, forward), nullptr);
        }
    }
    // The keys are sorted by their bits, stably and in time linear in their number, so a large
    // table costs the same per item.
    SortByKey(order, state.sorted);
    view.Items.clear();
    for (const SortKey& key : order) {
        const Found& f = found[key.Index];
        DrawItem& item = view.Items.emplace_back();
        item.Mesh = *f.Mesh;
        item.Material = *f.Material;
        item.LocalToWorld = *f.ToWorld;
        item.RenderQueue = f.Queue;
        item.Depth = f.Depth;
        item.Renderer = f.Renderer;
    }
}

}  // namespace

void Renderer::SetBackend(IRenderBackend* backend) {
    State& state = Current();
    state.backend = backend ? backend : &state.null;
    if (state.hooked) return;
    state.hooked = true;
    Runtime::Instance().Add(FrameSlot::Render, [](float) { RenderFrame(); });
    Runtime::Instance().Add(FrameSlot::GuiPass, [](float) { FlushScreen(); });
}

IRenderBackend& Renderer::Backend() { return *Current().backend; }

NullRenderBackend& Renderer::NullBackend() { return Current().null; }

void Renderer::RenderFrame() {
    State& state = Current();
    state.backend->BeginFrame(Screen::Width(), Screen::Height());
    state.cameras.assign(Camera::AllEnabled().begin(), Camera::AllEnabled().end());
    // By depth, those of one depth in the order they were enabled; in place (cameras are few),
    // as a stable sort would take a buffer each frame.
    auto& cameras = state.cameras;
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->Depth() < cameras[j - 1]->Depth(); --j) std::swap(cameras[j], cameras[j - 1]);
    for (const Camera* camera : state.cameras) {
        // A camera's draw may disable another: each is drawn only while still enabled.
        if (camera->IsActiveAndEnabled()) RenderCamera(*camera);
    }
    // The overlay's widgets over the scene; the UI cameras' meshes over them.
    if (state.overlay) {
        state.overlay(state.overlayDraws);
        if (!state.overlayDraws.empty()) state.backend->DrawScreen(state.overlayDraws);
    }
    for (const UICamera* camera : UICamera::AllEnabled()) {
        BuildView(*camera, state.view);
        if (!state.view.Items.empty()) state.backend->DrawView(state.view);
    }
}

void Renderer::SetOverlaySource(std::function<void(std::vector<ScreenDraw>&)> source) {
    Current().overlay = std::move(source);
}

void Renderer::RenderCamera(const Camera& camera) {
    State& state = Current();
    BuildView(camera, state.view);
    state.backend->DrawView(state.view);
}

void Renderer::BuildView(const Camera& camera, RenderView& view) {
    view.Target = camera.TargetTexture();
    view.Width = static_cast<int32_t>(camera.PixelWidth());
    view.Height = static_cast<int32_t>(camera.PixelHeight());
    view.ClearFlags = camera.ClearFlags();
    view.BackgroundColor = camera.BackgroundColor();
    view.WorldToCamera = camera.WorldToCameraMatrix();
    view.Projection = camera.ProjectionMatrix();
    const Transform& eye = camera.GetTransform();
    view.CameraPosition = eye.Position();
    view.Settings = RenderSettings::Current();

    view.Lights.clear();
    for (const Light* light : Light::AllEnabled())
        view.Lights.push_back({light->GetTransform().Forward(), light->Color(), light->Intensity()});

    CollectItems(camera.CullingMask(), eye.Forward(), view);
}

void Renderer::BuildView(const UICamera& camera, RenderView& view) {
    view.Target = nullptr;
    view.Width = Screen::Width();
    view.Height = Screen::Height();
    // Over what the scene's cameras drew: only the depth starts afresh.
    view.ClearFlags = CameraClearFlags::Depth;
    view.CameraPosition = camera.GetTransform().Position();
    view.WorldToCamera = glm::translate(Mat4(1), -view.CameraPosition);
    // Orthographic, one unit a pixel, centred on the camera; the models of the overlay lie
    // within a wide band of depths before and behind its plane.
    constexpr float Near = -100000, Far = 100000;
    Mat4 projection(1);
    projection[0][0] = view.Width > 0 ? 2.0f / static_cast<float>(view.Width) : 1;
    projection[1][1] = view.Height > 0 ? 2.0f / static_cast<float>(view.Height) : 1;
    projection[2][2] = 2 / (Far - Near);
    projection[3][2] = -(Far + Near) / (Far - Near);
    view.Projection = projection;
    view.Settings = RenderSettings{};
    view.Lights.clear();
    CollectItems(camera.CullingMask(), Vec3(0, 0, 1), view);
}

void Renderer::DrawRect(const ScreenRect& rect, const Vec4& color, int32_t depth) {
    ScreenDraw draw;
    draw.Rect = rect;
    draw.Color = color;
    draw.Depth = depth;
    Current().screen.push_back(std::move(draw));
}

void Renderer::DrawTexture(const ScreenRect& rect, std::shared_ptr<Texture2D> texture, const Vec4& color, int32_t depth,
                           const Vec4& uv) {
    if (!texture) return;
    ScreenDraw draw;
    draw.Rect = rect;
    draw.Color = color;
    draw.Texture = std::move(texture);
    draw.Depth = depth;
    draw.Uv = uv;
    Current().screen.push_back(std::move(draw));
}

void Renderer::FlushScreen() {
    State& state = Current();
    std::stable_sort(state.screen.begin(), state.screen.end(),
                     [](const ScreenDraw& a, const ScreenDraw& b) { return a.Depth > b.Depth; });
    state.backend->DrawScreen(state.screen);
    state.screen.clear();
}

bool Renderer::ReadPixels(const RenderTexture* target, int32_t x, int32_t y, int32_t width, int32_t height, Texture2D& into,
                          int32_t intoX, int32_t intoY) {
    const int64_t targetWidth = target ? target->Width() : Screen::Width();
    const int64_t targetHeight = target ? target->Height() : Screen::Height();
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || int64_t{x} + width > targetWidth ||
        int64_t{y} + height > targetHeight) {
        Log::Error(Format("Read of the pixels ({0}, {1}, {2}, {3}) outside a target of {4} by {5} refused", x, y, width,
                          height, targetWidth, targetHeight));
        return false;
    }
    State& state = Current();
    if (!state.backend->ReadPixels(target, x, y, width, height, state.pixels)) {
        Log::Error("The render back end could not read the pixels back");
        return false;
    }
    return into.SetPixels32(intoX, intoY, width, height, state.pixels);
}

}  // namespace cv
