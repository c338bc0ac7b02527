/*
 * Places objects under the scene root, passes frame, fixed-step and focus events on as signals,
 * and helps pointer input that missed a movable element. The view is itself an input dispatcher
 * and, from Start on, listens to its own signals. When a click or drag start lands on something
 * that can't be picked up, a sphere cast looks for a movable element around the pointer, and the
 * same signal is dispatched again with that element's receiver. _redirecting marks the second
 * dispatch so that the handlers do not search again.
 */
#include "scene/view/SceneView.h"

#include <algorithm>

#include "base/Log.h"
#include "core/input/IInputManager.h"
#include "core/input/InputReciever.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "model/elements/Element.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/elements/SceneElement.h"
#include "scene/elements/SceneSurface.h"

namespace cv {
namespace {
// The sphere starts this far below the table and travels twice as far up.
constexpr float CastDepth = -50;
constexpr float CastLength = 100;

// Sets the flag for the length of a scope and restores the earlier value, also on an early return
// or exception, so a nested use does not clear it too soon.
class Redirect {
public:
    explicit Redirect(bool& flag) : _flag(flag), _was(flag) { _flag = true; }
    ~Redirect() { _flag = _was; }

private:
    bool& _flag;
    bool _was;
};
}  // namespace

void SceneView::RegisterSceneSurface(SceneSurface& surface) {
    if (auto* receiver = surface.InputReciever())
        receiver->SetInputDispatcher(std::dynamic_pointer_cast<IInputDispatcher>(shared_from_this()));
}

void SceneView::AddElement(GameObject& object, const Vec3& position, const Vec3& rotation) {
    // The parent comes first because the pose set next is local to it.
    object.SetParent(_sceneRoot.Get(), false);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalEulerAngles(rotation);
    object.SetLayer(Layers::Scene);
}

void SceneView::AddElement(GameObject& object) {
    const Vec3 position = object.GetTransform().LocalPosition();
    const Vec3 rotation = object.GetTransform().LocalEulerAngles();
    AddElement(object, position, rotation);
}

void SceneView::RemoveElement(GameObject& object) { Scene::Current().Destroy(&object); }

void SceneView::AddNetworkCursor(GameObject& object, const Vec3& position, const Vec3& rotation) {
    Log::Debug("AddState Network Cursor");
    AddElement(object, position, rotation);
}

void SceneView::RemoveNetworkCursor(GameObject& object) { Scene::Current().Destroy(&object); }

void SceneView::Start() {
    _dragStartListener = InputOnDragStart().AddListener(
        [this](const std::shared_ptr<InputReciever>& target, const Vec2& at) { HandleOnDragStart(target, at); });
    _pressListener = InputOnPress().AddListener(
        [this](const std::shared_ptr<InputReciever>& target, const bool& down) { HandleOnPress(target, down); });
    _clickListener =
        InputOnClick().AddListener([this](const std::shared_ptr<InputReciever>& target) { HandleOnClick(target); });
}

void SceneView::OnDestroy() {
    InputOnDragStart().RemoveListener(_dragStartListener);
    InputOnPress().RemoveListener(_pressListener);
    InputOnClick().RemoveListener(_clickListener);
    _update.RemoveAllListeners();
    InputDispatcher::OnDestroy();
}

void SceneView::Update() { _update.Dispatch(Runtime::Instance().DeltaTime()); }

void SceneView::FixedUpdate() { _fixedUpdate.Dispatch(Runtime::Instance().FixedDeltaTime()); }

void SceneView::OnApplicationFocus(bool focused) {
    Log::Debug(std::string("On Application Focus: ") + (focused ? "True" : "False"));
    _focusChanged.Dispatch(focused);
}

SceneElement* SceneView::SelectObjectAtRadius(const InputReciever* target, const Vec2& screenPos) {
    if (!_gameScene || !target) return nullptr;
    SceneObject* touched = _gameScene->GetSceneObject(target);
    if (!touched) return nullptr;
    SceneElement* element = _gameScene->GetSceneElement(target);
    // An unlocked element outside others' hidden areas takes its own input, so the search is
    // skipped; a null result means the input is left as it is.
    bool assist = touched->ObjectType() == SceneObjectType::SURFACE || !element || _gameScene->IsLocked(element) ||
                  _gameScene->IsOthersHiddenArea(element);
    ISceneUtil* util = _gameScene->Util();
    if (!assist || !util) return nullptr;

    Vec3 p = util->ScreenToSurfacePoint(screenPos);
    p.y = 0;
    // The radius is a fixed number of screen pixels converted to table distance at this spot:
    // surface points (2, 0, 3) and (2.5, 0, 3) give 0.5.
    const Vec3 q = util->ScreenToSurfacePoint(screenPos + Vec2(AssistRadiusPixels, 0));
    const float radius = glm::length(q - p);
    p.y = CastDepth;
    auto hits = Physics::SphereCastAll(Ray{p, Vec3(0, 1, 0)}, radius, CastLength, Layers::MaskOf(Layers::Scene));

    const GameObject* own = target->GetGameObject();
    // Drops hits without an object, the touched object itself, and whatever has no domain element,
    // is locked or may not be moved. What survives has a SceneElement on or above it, which the
    // return below relies on without a check.
    std::erase_if(hits, [&](const RaycastHit& hit) {
        GameObject* object = hit.Hit ? hit.Hit->GetGameObject() : nullptr;
        if (!object || object == own) return true;
        auto candidate = object->GetComponentInParent<SceneElement>();
        auto domain = candidate ? candidate->DomainElement() : nullptr;
        return !domain || domain->IsLocked() || !domain->AllowMove();
    });
    if (hits.empty()) return nullptr;
    // Distance is taken from the sphere's start below the table, so height counts along with
    // sideways offset; equal distances keep the cast's order.
    std::stable_sort(hits.begin(), hits.end(), [&](const RaycastHit& a, const RaycastHit& b) {
        return glm::length(a.Point - p) < glm::length(b.Point - p);
    });
    return hits.front().Hit->GetGameObject()->GetComponentInParent<SceneElement>().get();
}

void SceneView::HandleOnClick(const std::shared_ptr<InputReciever>& target) {
    if (_redirecting || !_gameScene || !_gameScene->InputManager()) return;
    SceneElement* found = SelectObjectAtRadius(target.get(), _gameScene->InputManager()->LastTouchPosition());
    InputReciever* receiver = found ? found->InputReciever() : nullptr;
    if (!receiver) return;
    PointerEventSystem::Instance().HandOverPress(receiver->GetGameObject());
    // The press is handed over at once but the click follows at the end of the frame, when the
    // view or the receiver may be gone; hence handles rather than pointers.
    StartRoutine(DispatchDelayed(Handle<SceneView>(*this), Handle<InputReciever>(*receiver)));
}

Routine SceneView::DispatchDelayed(Handle<SceneView> view, Handle<InputReciever> receiver) {
    co_yield Wait::EndOfFrame();
    SceneView* self = view.Get();
    InputReciever* target = receiver.Get();
    if (!self || !target) co_return;
    Redirect mark(self->_redirecting);
    self->InputOnClick().Dispatch(std::static_pointer_cast<InputReciever>(target->shared_from_this()));
}

void SceneView::HandleOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2& screenPos) {
    if (_redirecting) return;
    SceneElement* found = SelectObjectAtRadius(target.get(), screenPos);
    InputReciever* receiver = found ? found->InputReciever() : nullptr;
    if (!receiver) return;
    auto& events = PointerEventSystem::Instance();
    // The event system is told before the signal goes out, so the handover is done when the
    // listeners run.
    events.HandOverDrag(receiver->GetGameObject());
    events.HandOverPress(receiver->GetGameObject());
    events.ClearHovered();
    // Lasts to the end of the function and so covers the nested dispatch, which reaches this
    // handler again and returns at its first check.
    Redirect mark(_redirecting);
    InputOnDragStart().Dispatch(std::static_pointer_cast<InputReciever>(receiver->shared_from_this()), screenPos);
}

}  // namespace cv
