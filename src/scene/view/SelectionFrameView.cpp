/*
 * Projects elements to the screen each frame and compares them with a dragged rectangle. Init
 * looks up the detector and the table box and must come first, since the other methods reach both
 * through its handles. StartScreenSelection fixes one corner, Update moves the opposite one and
 * brings the collider list into line, and OnGUI draws the result. HideSelection ends the drag but
 * leaves the list as it is, so GetSelectedColliders can still be read afterwards.
 */
#include "scene/view/SelectionFrameView.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/elements/CollisionDetectorScript.h"
#include "scene/elements/SceneElement.h"

namespace cv {

void SelectionFrameView::Init() {
    GameObject* object = GetGameObject();
    if (!object) return;
    _detector = object->GetComponent<CollisionDetectorScript>();
    if (!_detector.Get()) _detector = object->AddComponent<CollisionDetectorScript>();
    _box = object->GetComponentInChildren<BoxCollider>(true);
    // Without a box collider among the children the object's own transform is moved and stretched
    // instead.
    _boxTransform = _box.Get() ? Handle<Transform>(_box.Get()->GetTransform()) : Handle<Transform>(GetTransform());
    HideSelection();
}

Vec3 SelectionFrameView::Flipped(const Vec2& pointer) {
    return Vec3(pointer.x, static_cast<float>(Screen::Height()) - pointer.y, 0);
}

// The position is written even when the result is false: StartScreenSelection ignores the result
// and relies on the position alone.
bool SelectionFrameView::PrimaryPointer(Vec2& position) {
    const Input& input = Input::Instance();
    if (!input.Touches().empty()) {
        position = input.Touches().front().Position;
        return true;
    }
    position = input.MousePosition();
    return input.GetMouseButton(0);
}

void SelectionFrameView::StartScreenSelection() {
    _isActive = true;
    Vec2 pointer;
    PrimaryPointer(pointer);
    _screenStart = Flipped(pointer);
    _screenEnd = _screenStart;
    _rect = {_screenStart.x, _screenStart.y, 0, 0};
    if (ISceneUtil* util = _gameScene ? _gameScene->Util() : nullptr) {
        _tableStart = util->ScreenToSurfacePoint(pointer);
        _tableStart.y = 0;
    }
}

void SelectionFrameView::UpdateSelection(const Vec3& endPoint) {
    Transform* box = _boxTransform.Get();
    if (!box) return;
    const Vec3 position = box->Position();
    // The box sits at the midpoint of the drag and keeps its own height. From (2, 0, 1) to (6, 0,
    // 4) its centre is x 4, z 2.5, and an unturned box gets the scale (4, 1, 3).
    box->SetPosition(Vec3((_tableStart.x + endPoint.x) / 2, position.y, (_tableStart.z + endPoint.z) / 2));
    const Vec3 span = endPoint - _tableStart;
    // The span is measured along the box's own axes, so a turned box stretches along its own
    // sides; the absolute value keeps the scale positive when the drag runs backwards.
    box->SetLocalScale(Vec3(std::abs(glm::dot(span, box->Right())), 1, std::abs(glm::dot(span, box->Forward()))));
}

void SelectionFrameView::HideSelection() {
    if (auto* detector = _detector.Get()) detector->Disable();
    _isActive = false;
    if (Transform* box = _boxTransform.Get())
        if (auto renderer = box->GetGameObject()->GetComponentInChildren<MeshRenderer>(true)) renderer->SetEnabled(false);
}

std::vector<Collider*> SelectionFrameView::GetSelectedColliders() const {
    std::vector<Collider*> colliders;
    for (const auto& collider : _selected)
        if (collider.Get()) colliders.push_back(collider.Get());
    return colliders;
}

void SelectionFrameView::Update() {
    Vec2 pointer;
    // Once the pointer is up, the last rectangle and list stay as they were.
    if (!_isActive || !PrimaryPointer(pointer)) return;
    _screenEnd = Flipped(pointer);
    // The corners are sorted because a drag may run in any direction: from (300, 200) to (100,
    // 500) gives x 100, y 200, width 200, height 300.
    const float x0 = std::min(_screenStart.x, _screenEnd.x), x1 = std::max(_screenStart.x, _screenEnd.x);
    const float y0 = std::min(_screenStart.y, _screenEnd.y), y1 = std::max(_screenStart.y, _screenEnd.y);
    _rect = {x0, y0, x1 - x0, y1 - y0};
    IGameElements* elements = _gameScene ? _gameScene->Elements() : nullptr;
    Camera* camera = Camera::Main();
    if (!elements || !camera) return;
    std::erase_if(_selected, [](const Handle<Collider>& collider) { return !collider.Get(); });
    for (SceneElement* element : elements->All()) {
        GameObject* object = element->GetGameObject();
        if (!object || object->IsDestroyed()) continue;
        auto collider = object->GetComponentInChildren<Collider>(true);
        if (!collider) continue;
        const Vec3 screen = camera->WorldToScreenPoint(object->GetTransform().Position());
        // The same flip as the pointer's, so both sides of the comparison count y from the same
        // edge.
        const float sx = screen.x, sy = static_cast<float>(Screen::Height()) - screen.y;
        const bool inside = sx >= x0 && sx <= x1 && sy >= y0 && sy <= y1;
        auto listed = std::find_if(_selected.begin(), _selected.end(),
                                   [&](const Handle<Collider>& c) { return c.Get() == collider.get(); });
        // The list changes only when an element enters or leaves the frame, so a collider is
        // listed once and the order is that of entry.
        if (inside && element->ObjectType() == SceneObjectType::ELEMENT) {
            if (listed == _selected.end()) _selected.emplace_back(collider);
        } else if (listed != _selected.end()) {
            _selected.erase(listed);
        }
    }
}

void SelectionFrameView::OnGUI() {
    if (_isActive) Renderer::DrawRect(_rect, FrameColor, DrawDepth);
}

}  // namespace cv
