#pragma once
// The view of the 3D table. Every receiver on the table (the surface's, and the main and
// upright receivers of every element) has this view as its dispatcher, so all table input
// arrives as its typed signals; it relays the frame, the physics step and the application's
// focus as signals; and it parents element and cursor objects under the scene root.
//
// Touch assist: a tap or a drag start on the bare table, on a locked element or on another
// seat's hidden area goes to the nearest movable, unlocked element within 40 screen pixels
// (a sphere cast up through the table on the "Scene" layer). A redirected tap is dispatched
// again at the end of the frame, a redirected drag start at once, inside the running
// dispatch, with the pointer's press and drag handed over to the element. A redirected event
// is never redirected again, so no chain can run (a hidden area found by the search, where
// hidden areas move, would otherwise start one). Main thread only.
#include <memory>

#include "core/input/InputDispatcher.h"
#include "engine/scene/Handle.h"
#include "scene/view/ISceneView.h"

namespace cv {

class IGameScene;
class InputReciever;
class SceneElement;

class SceneView final : public InputDispatcher, public ISceneView {
public:
    // Screen pixels around the touch that touch assist searches.
    static constexpr float AssistRadiusPixels = 40;

    void SetSceneRoot(GameObject* root) { _sceneRoot = root ? Handle<GameObject>(*root) : nullptr; }
    GameObject* SceneRoot() const { return _sceneRoot.Get(); }
    void SetGameScene(IGameScene* scene) { _gameScene = scene; }

    UpdateSignal& OnUpdate() override { return _update; }
    UpdateSignal& OnFixedUpdate() override { return _fixedUpdate; }
    FocusChangedSignal& OnFocusChanged() override { return _focusChanged; }
    void RegisterSceneSurface(SceneSurface& surface) override;
    void AddElement(GameObject& object, const Vec3& position, const Vec3& rotation) override;
    void AddElement(GameObject& object) override;
    void RemoveElement(GameObject& object) override;
    void AddNetworkCursor(GameObject& object, const Vec3& position, const Vec3& rotation) override;
    void RemoveNetworkCursor(GameObject& object) override;

    // Touch assist: the element a touch of the target at the screen point goes to, or null.
    SceneElement* SelectObjectAtRadius(const InputReciever* target, const Vec2& screenPos);

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void HandleOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2& screenPos);
    void HandleOnPress(const std::shared_ptr<InputReciever>& target, bool down) {}
    void HandleOnClick(const std::shared_ptr<InputReciever>& target);
    static Routine DispatchDelayed(Handle<SceneView> view, Handle<InputReciever> receiver);

    Handle<GameObject> _sceneRoot;
    IGameScene* _gameScene = nullptr;
    FocusChangedSignal _focusChanged;
    UpdateSignal _update;
    UpdateSignal _fixedUpdate;
    ListenerId _dragStartListener = 0, _pressListener = 0, _clickListener = 0;
    // Set while a redirected event is dispatched: it passes touch assist untouched.
    bool _redirecting = false;
};

}  // namespace cv
