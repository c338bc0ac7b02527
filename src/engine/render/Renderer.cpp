/*
 * Gathers the enabled cameras, lights, meshes and texts into plain views and passes them to the
 * current back end. One process-wide state holds that back end, the queued screen drawing and the
 * lists reused between frames. The render step draws the scene cameras, then the overlay list,
 * then the UI cameras. GUI code only queues its rectangles; the flush in the GUI pass sorts and
 * sends them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/UICamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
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

struct State {
    NullRenderBackend null;
    // Never null: it starts at the built-in back end, and SetBackend turns null into that one.
    IRenderBackend* backend = &null;
    bool hooked = false;
    // Kept from frame to frame, so an idle frame reuses their storage.
    std::vector<Camera*> cameras;
    // Shared by all camera draws, so its contents last only until the next view is built.
    RenderView view;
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

// A layer outside 0 to 31 matches no mask, which also keeps the shift defined. Layer 5 tests bit
// value 32.
bool OnMask(const GameObject& object, uint32_t mask) {
    const int32_t layer = object.Layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// The renderers on the layers of `mask`, in drawing order.
void CollectItems(uint32_t mask, const Vec3& forward, RenderView& view) {
    // The caller must have set view.CameraPosition already, since the depths below are measured
    // from it.
    view.Items.clear();
    for (const MeshRenderer* renderer : MeshRenderer::AllEnabled()) {
        const GameObject* object = renderer->GetGameObject();
        if (!object || !OnMask(*object, mask)) continue;
        auto mesh = renderer->DrawnMesh();
        if (!mesh || mesh->Triangles().empty()) continue;
        const Mat4 toWorld = renderer->GetTransform().LocalToWorld();
        // Signed distance along the view direction: looking along +z from z 4, a centre at z 10
        // gives 6, and one behind the eye gives a negative depth.
        const float depth = glm::dot(renderer->WorldBounds().Center - view.CameraPosition, forward);
        // One pass a material slot, each in its own queue.
        for (const auto& material : renderer->SharedMaterials()) {
            // An empty slot draws nothing, while a mesh with three filled slots gives three items.
            if (!material) continue;
            DrawItem item;
            item.Mesh = mesh;
            item.Material = material;
            item.LocalToWorld = toWorld;
            item.RenderQueue = material->RenderQueue();
            item.Depth = depth;
            item.Renderer = renderer;
            view.Items.push_back(std::move(item));
        }
    }
    // Texts in the scene are drawn by real back ends only: the null one keeps their labels as data.
    if (Current().backend != &Current().null) {
        for (WorldTextLabel* label : WorldTextLabel::AllEnabled()) {
            const GameObject* object = label->GetGameObject();
            if (!object || !OnMask(*object, mask)) continue;
            const auto& mesh = label->UpdateTextMesh();
            if (!mesh || mesh->Triangles().empty() || !label->TextMaterial()) continue;
            // Renderer stays null for a text, so a back end has to check it before use.
            DrawItem item;
            item.Mesh = mesh;
            item.Material = label->TextMaterial();
            item.LocalToWorld = label->GetTransform().LocalToWorld();
            item.RenderQueue = item.Material->RenderQueue();
            item.Depth = glm::dot(label->GetTransform().Position() - view.CameraPosition, forward);
            view.Items.push_back(std::move(item));
        }
    }
    // Stable, so items equal in queue and depth keep the order they were collected in, meshes
    // before texts.
    std::stable_sort(view.Items.begin(), view.Items.end(), [](const DrawItem& a, const DrawItem& b) {
        // Past this line both items share one queue, so testing the queue of the first is enough
        // to pick the depth order for both.
        if (a.RenderQueue != b.RenderQueue) return a.RenderQueue < b.RenderQueue;
        // Opaque items near to far, so the depth test spares work; blended ones far to near,
        // so each blends over what lies behind it.
        return a.RenderQueue <= Shader::OpaqueQueueLimit ? a.Depth < b.Depth : a.Depth > b.Depth;
    });
}

}  // namespace

void Renderer::SetBackend(IRenderBackend* backend) {
    State& state = Current();
    state.backend = backend ? backend : &state.null;
    // The hooks look up the current back end each frame, so a later swap needs no new ones. Adding
    // them again would draw each frame twice.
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
    // Works on a copy, because a draw that disables a camera may change the enabled list during
    // the loop.
    state.cameras.assign(Camera::AllEnabled().begin(), Camera::AllEnabled().end());
    std::stable_sort(state.cameras.begin(), state.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (const Camera* camera : state.cameras) {
        // A camera's draw may disable another: each is drawn only while still enabled.
        if (camera->IsActiveAndEnabled()) RenderCamera(*camera);
    }
    // The overlay's widgets over the scene; the UI cameras' meshes over them.
    if (state.overlay) {
        // The list is not cleared here, so the source must start it afresh or the last frame's
        // draws stay in it. Its order is kept as given, without the depth sort that FlushScreen
        // does.
        state.overlay(state.overlayDraws);
        if (!state.overlayDraws.empty()) state.backend->DrawScreen(state.overlayDraws);
    }
    for (const UICamera* camera : UICamera::AllEnabled()) {
        BuildView(*camera, state.view);
        // Without items the view would only clear the depth, so it is skipped.
        if (!state.view.Items.empty()) state.backend->DrawView(state.view);
    }
}

void Renderer::SetOverlaySource(std::function<void(std::vector<ScreenDraw>&)> source) {
    Current().overlay = std::move(source);
}

void Renderer::RenderCamera(const Camera& camera) {
    State& state = Current();
    BuildView(camera, state.view);
    // Sent even without items, because the view also carries the camera's clear.
    state.backend->DrawView(state.view);
}

void Renderer::BuildView(const Camera& camera, RenderView& view) {
    // The view is reused from camera to camera: a field added to RenderView must be set here and
    // in the UI builder, or it keeps the previous camera's value.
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
    // Lights are not filtered by the camera's culling mask.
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
    // Only the camera's position counts here; its rotation is ignored.
    view.WorldToCamera = glm::translate(Mat4(1), -view.CameraPosition);
    // Orthographic, one unit a pixel, centred on the camera; the models of the overlay lie
    // within a wide band of depths before and behind its plane.
    constexpr float Near = -100000, Far = 100000;
    Mat4 projection(1);
    // At a width of 1280, a point 640 units right of the camera lands on 640 * 2 / 1280 = 1, the
    // right edge. A size of 0 uses the factor 1 instead of dividing by zero.
    projection[0][0] = view.Width > 0 ? 2.0f / static_cast<float>(view.Width) : 1;
    projection[1][1] = view.Height > 0 ? 2.0f / static_cast<float>(view.Height) : 1;
    // The positive scale makes larger z farther: -100000 maps to -1 and 100000 to 1. This agrees
    // with the +z forward passed to CollectItems below.
    projection[2][2] = 2 / (Far - Near);
    projection[3][2] = -(Far + Near) / (Far - Near);
    view.Projection = projection;
    // Defaults rather than the scene's current set, so changes to the scene's fog or ambient light
    // do not reach the UI models.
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
    // A draw without a texture means a filled box, so a missing texture must not be queued.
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
    // Depth 5 goes out before depth 0, which then covers it. Equal depths keep their call order,
    // so the later call lands on top.
    std::stable_sort(state.screen.begin(), state.screen.end(),
                     [](const ScreenDraw& a, const ScreenDraw& b) { return a.Depth > b.Depth; });
    state.backend->DrawScreen(state.screen);
    state.screen.clear();
}

bool Renderer::ReadPixels(const RenderTexture* target, int32_t x, int32_t y, int32_t width, int32_t height, Texture2D& into,
                          int32_t intoX, int32_t intoY) {
    // The sums below are made in 64 bits, so a huge x cannot wrap round and pass the check. A
    // rectangle that just touches the edge is accepted: x 100 with width 100 fits a target 200
    // wide.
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
    // False can also come from the texture's own write, and this method logs nothing for that
    // case.
    return into.SetPixels32(intoX, intoY, width, height, state.pixels);
}

}  // namespace cv
