#include "scene/cursors/NetworkCursor.h"

#include <algorithm>
#include <cmath>

#include "core/input/ILocalCursor.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/cursors/NetworkCursors.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/OverlayArt.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace cv {

namespace {
// Two points differ once they lie this far apart.
bool Differ(const Vec3& a, const Vec3& b) { return glm::length(a - b) >= 0.00001f; }
}  // namespace

namespace {
constexpr const char* CursorShader = "Corvana/Network Cursor";
// The pointer's pictures in the interface art: white with a dark rim, so that the material's
// colour tints them in the seat's colour. Each picture's centre is the point pointed at.
constexpr const char* PointerPicture = "cursor_pointer";
constexpr const char* DragPicture = "cursor_drag";
constexpr const char* CarryPicture = "cursor_carry";
// The pointer floats this far over the point it shows: drawn at the table's own height it
// would lose the depth test to the table and to the cards lying on it.
constexpr float Lift = 0.25f;

// A square of one unit lying on the table, facing up, its picture upright along +z.
std::shared_ptr<Mesh> FlatQuad() {
    auto mesh = std::make_shared<Mesh>("network-cursor-quad");
    mesh->SetVertices({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateNormals();
    return mesh;
}
}  // namespace

void NetworkCursor::Register() {
    if (!Templates::HasKind("NetworkCursor")) {
        Shader::Register(CursorShader, ShaderProgram::Unlit, Shader::TransparentQueue);
        Templates::RegisterKind("NetworkCursor", [](GameObject& object, const ComponentTemplate&) {
            object.AddComponent<NetworkCursor>()->SetVisual(nullptr, OverlayArt::Picture(PointerPicture),
                                                            OverlayArt::Picture(DragPicture), OverlayArt::Picture(CarryPicture));
        });
    }
    if (Templates::Has(NetworkCursors::TemplatePath)) return;
    ObjectTemplate pointer;
    pointer.Name = "pointer";
    pointer.Position = Vec3(0, Lift, 0);
    pointer.Scale = Vec3(0.6f);
    ComponentTemplate filter{"MeshFilter", {{"Mesh", "network-cursor-quad"}}};
    filter.Assets["Mesh"] = FlatQuad();
    // The picture comes with the pointer's state when it is initialised.
    ComponentTemplate renderer{"MeshRenderer", {{"Shader", CursorShader}, {"Color", "#FFFFFF"}}};
    pointer.Components = {filter, renderer};
    ObjectTemplate root;
    root.Name = "NetworkCursor";
    root.Components = {{"NetworkCursor", {}}};
    root.Children = {pointer};
    Templates::Register(std::string(NetworkCursors::TemplatePath), root);
}

void NetworkCursor::SetVisual(MeshRenderer* renderer, std::shared_ptr<Texture2D> pointer,
                              std::shared_ptr<Texture2D> drag, std::shared_ptr<Texture2D> moveFromHand) {
    _renderer = renderer ? Handle<MeshRenderer>(*renderer) : Handle<MeshRenderer>();
    _cursorPointer = std::move(pointer);
    _cursorDrag = std::move(drag);
    _cursorMoveFromHand = std::move(moveFromHand);
}

void NetworkCursor::Init(IGameScene* gameScene) {
    _gameScene = gameScene;
    // The template builds the pointer's mesh below this object, after this component.
    if (!_renderer)
        if (auto renderer = GetGameObject()->GetComponentInChildren<MeshRenderer>(true)) _renderer = Handle<MeshRenderer>(renderer);
    RefreshColor();
    InitVisual();
    _isInitialized = true;
    SetState(NetworkCursorState::Pointer);
}

void NetworkCursor::RefreshColor() {
    if (auto renderer = _renderer.Lock()) renderer->GetMaterial()->SetColor(Color);
}

void NetworkCursor::InitVisual() {
    auto renderer = _renderer.Lock();
    if (!renderer) return;
    renderer->GetMaterial()->SetRenderQueue(RenderQueue);
    _cursorSize = glm::length(renderer->WorldBounds().Extents);
}

void NetworkCursor::SetState(NetworkCursorState state) {
    auto renderer = _renderer.Lock();
    if (!renderer) return;
    switch (state) {
        case NetworkCursorState::Drag: renderer->GetMaterial()->SetMainTexture(_cursorDrag); break;
        case NetworkCursorState::HandWithElements: renderer->GetMaterial()->SetMainTexture(_cursorMoveFromHand); break;
        default: renderer->GetMaterial()->SetMainTexture(_cursorPointer); break;
    }
}

void NetworkCursor::SetPosition(const Vec3& position, const Vec3& rotation) {
    _targetPosition = position;
    _targetRotation = rotation;
}

void NetworkCursor::SyncPosition(const Vec3& position) {
    _targetPosition = position;
    GetTransform().SetLocalPosition(position);
}

Vec3 NetworkCursor::CurrentPosition() const { return GetTransform().Position(); }

MeshRenderer* NetworkCursor::Renderer() const { return _renderer.Get(); }

void NetworkCursor::Update() {
    if (!_isInitialized) return;
    Transform& transform = GetTransform();
    if (Differ(transform.LocalPosition(), _targetPosition)) {
        const float t = std::clamp(Runtime::Instance().DeltaTime() * 10.0f, 0.0f, 1.0f);
        transform.SetLocalPosition(transform.LocalPosition() + (_targetPosition - transform.LocalPosition()) * t);
    }
    if (Differ(transform.LocalEulerAngles(), _targetRotation)) transform.SetLocalEulerAngles(_targetRotation);
    Rescale();
}

void NetworkCursor::Rescale() {
    auto renderer = _renderer.Lock();
    if (!renderer || !_gameScene || _cursorSize <= 0) return;
    ISceneUtil* util = _gameScene->Util();
    ILocalCursor* cursor = _gameScene->LocalCursor();
    const int32_t screenHeight = Screen::Height();
    if (!util || !cursor || screenHeight <= 0) return;
    const float distance = util->GetDistanceFromCamera(GetTransform().Position());
    const float viewHeight = util->GetPerspectiveScreenSize(distance);
    const float scale = viewHeight * (cursor->CursorHeight() / static_cast<float>(screenHeight) * CURSOR_SIZE_FACTOR) /
                        _cursorSize;
    // A cursor picture of no height (none drawn) would shrink the pointer to nothing.
    if (!(scale > 0) || !std::isfinite(scale)) return;
    renderer->GetTransform().SetLocalScale(Vec3(1.5f * scale));
}

}  // namespace cv
