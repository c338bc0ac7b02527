#pragma once
// The table scene facade of the tests: a camera whose scroll switch and lock count are
// recorded (or the table camera a test hands it) and whose angle, position, zoom and turn the
// test sets, the mesh factory, resources, sounds and magnetic manager a test hands it, the
// scene's helpers (the fixture's camera, a seat palette, touching elements the test names),
// what lies on an element as the test says, and the elements it was asked to select and deselect; the model, input, cursor,
// hover and selection a test hands it, an element registry of the scene elements a test
// registers, the table point under a screen point (the main camera's ray met with the table
// plane y = 0) and the lock-hover refreshes it was asked for; the signals of elements joining
// and leaving it and of its queue, which tests dispatch, the detail flag; the active elements,
// lock changes and pops a test names or reads; the rest of the facade's operations as plain
// state or no-ops.
#include <algorithm>
#include <utility>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/DomainModelExtensions.h"
#include "core/color/SeatColorAdapter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "model/elements/Element.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/IMagneticManager.h"
#include "scene/ISceneCamera.h"
#include "scene/ISceneUtil.h"
#include "scene/SceneSignals.h"
#include "scene/controllers/ElementMove.h"
#include "scene/elements/ISceneElementInfo.h"
#include "scene/elements/SceneElement.h"
#include "service/records/SeatColor.h"

namespace cv::test {

class FakeGameScene : public IGameScene,
                      public ISceneCamera,
                      public ISceneUtil,
                      public IGameElements {
public:
    ISceneCamera* Camera() override { return TableCamera ? TableCamera : static_cast<ISceneCamera*>(this); }
    bool ScrollEnebled() const override { return Scroll; }
    void SetScrollEnebled(bool enabled) override { Scroll = enabled; }
    float Angle() const override { return CameraAngle; }
    const Vec3& Position() const override { return CameraPosition; }
    float Zoom() const override { return CameraZoom; }
    float Rotation() const override { return CameraRotation; }
    ElementMeshFactory* MeshFactory() override { return Factory; }
    IResourceManager* ResourceManager() override { return Resources; }
    IAudioManager* AudioManager() override { return Audio; }
    ISceneUtil* Util() override { return this; }
    IMagneticManager* MagneticManager() override { return Magnets; }
    ISceneElementInfo* SurfaceElement() override { return Surface; }
    std::vector<SceneElement*> CollectLayingOn(SceneElement& element, bool) override {
        auto it = LayingOn.find(&element);
        return it == LayingOn.end() ? std::vector<SceneElement*>{} : it->second;
    }
    void SelectElement(SceneElement& element, const Vec4& color) override { Selected.push_back({element.Id(), color}); }
    void DeselectElement(SceneElement& element) override { Deselected.push_back(element.Id()); }
    void Lock() override { ++Locks; }
    void Unlock() override {
        if (Locks > 0) --Locks;
    }
    Model* DomainModel() override { return Domain; }
    IGameElements* Elements() override { return this; }
    IInputManager* InputManager() override { return Input; }
    ILocalCursor* LocalCursor() override { return Cursor; }
    IElementHover* Hover() override { return HoverState; }
    IElementSelection* Selection() override { return SelectionState; }
    bool IsLoaded() const override { return Loaded; }
    void UpdateLockHovered() override { ++LockHoverUpdates; }
    IRoutineRunner* RoutineRunner() override { return Routines; }
    void SetResourceManager(IResourceManager* resourceManager) override { Resources = resourceManager; }
    IElementFactory* ElementFactory() override { return nullptr; }
    cv::TurnbasedManager* TurnbasedManager() override { return nullptr; }
    IPlayerCursors* Cursors() override { return PlayerCursors; }
    ElementMove* Move() override { return &MoveState; }
    ActivateSignal& OnActivate() override { return Activated; }
    DeactivateSignal& OnDeactivate() override { return Deactivated; }
    SceneElementEvent& OnElementAdded() override { return ElementAdded; }
    SceneElementEvent& OnElementRemoved() override { return ElementRemoved; }
    ElementsQueueCompleteSignal& OnElementsQueueComplete() override { return QueueComplete; }
    bool IsActive() const override { return Active; }
    bool DetailShown() const override { return Detail; }
    void SetDetailShown(bool shown) override { Detail = shown; }
    cv::LoadingStatus LoadingStatus() const override { return Status; }
    void SetLoadingStatus(cv::LoadingStatus status) override { Status = status; }
    void Start() override {
        Active = true;
        ++Starts;
    }
    void Stop() override { Active = false; }
    void LoadFromModel() override { ++LoadsFromModel; }
    // The facade's and the registry's at once: both end with nothing registered.
    void Clear() override {
        Loaded = false;
        Registered.clear();
    }
    void TurnOffCamera() override {}
    void FlipActive(SceneElement* target) override { Flipped.push_back(target); }
    void ChangeLockActive(bool doLock) override { LockActiveCalls.push_back(doLock); }
    void ChangeLock(bool doLock, const SceneElements& elements) override { LockCalls.push_back({doLock, elements}); }
    void SwitchLockActive() override {}
    ElementList GetActiveElements(const std::shared_ptr<Element>&) override { return {}; }
    // The named active elements; with ActiveIsSelection, the facade's rule instead: the local
    // player's selection, or the target alone when nothing is selected.
    SceneElements GetActiveSceneElements(SceneElement* target) override {
        if (!ActiveIsSelection) return ActiveElements;
        auto selected = GetSelected();
        if (selected.empty() && target) selected.push_back(target);
        return selected;
    }
    float CheckGroundAtPoint(const Vec3&, const Vec3&) override { return 0; }
    SceneElements& ElementsToCollide() override { return Staged; }
    SceneElements CollectCollisionsToRotate(const SceneElements& elements, bool excludeInitial) override {
        return CollectCollisions(elements, excludeInitial);
    }
    SceneElements DispatchAndReturnCollisions() override { return std::exchange(Staged, {}); }
    void DispatchCollisions() override { Staged.clear(); }
    bool HasMovingElements() override { return Moving; }

    // IGameElements: the registered elements.
    std::vector<SceneElement*> All() const override {
        std::vector<SceneElement*> all;
        for (const auto& element : Registered)
            if (element.Get()) all.push_back(element.Get());
        return all;
    }
    std::vector<SceneElement*> GetFromColliders(const std::vector<Collider*>& colliders) const override {
        std::vector<SceneElement*> found;
        for (Collider* collider : colliders) {
            GameObject* object = collider ? collider->GetGameObject() : nullptr;
            auto element = object ? object->GetComponentInParent<SceneElement>() : nullptr;
            if (element && std::find(found.begin(), found.end(), element.get()) == found.end())
                found.push_back(element.get());
        }
        return found;
    }
    size_t Count() const override { return Registered.size(); }
    SceneElement* GetById(int32_t elementId) const override {
        for (const auto& element : Registered)
            if (element.Get() && element->Id() == elementId) return element.Get();
        return nullptr;
    }
    // The registered scene elements of the model's elements the local player selected.
    std::vector<SceneElement*> GetSelected() const override {
        std::vector<SceneElement*> found;
        for (const auto& element : DomainModelExtensions::GetSelected(Domain))
            if (SceneElement* scene = GetById(element->Id())) found.push_back(scene);
        return found;
    }
    // The registered scene elements of the elements the local player controls, by state.
    std::vector<SceneElement*> GetMoving() const override {
        return Controlled([](const SceneElement& e) { return e.IsMoving(); });
    }
    std::vector<SceneElement*> GetRotating() const override {
        return Controlled([](const SceneElement& e) { return e.IsRotating(); });
    }
    std::vector<SceneElement*> GetMovingOrRotating() const override {
        return Controlled([](const SceneElement& e) { return e.IsMoving() || e.IsRotating(); });
    }
    std::vector<SceneElement*> GetToFall() const override { return GetMovingOrRotating(); }
    template <class Test>
    std::vector<SceneElement*> Controlled(Test&& test) const {
        std::vector<SceneElement*> found;
        for (const auto& element : DomainModelExtensions::GetControlled(Domain))
            if (SceneElement* scene = GetById(element->Id()); scene && test(*scene)) found.push_back(scene);
        return found;
    }
    void Register(SceneElement& element) { Registered.emplace_back(element); }

    // ISceneUtil.
    cv::Camera* GetCamera() override { return WorldCamera; }
    // The seat palette's display colour (kept out of this header: its colour types would
    // meet the overlay's in the tests that include both).
    Vec4 GetColorById(int32_t colorId) override;
    std::vector<SceneElement*> CollectCollisions(const std::vector<SceneElement*>& elements, bool excludeInitial) override {
        std::vector<SceneElement*> result = excludeInitial ? std::vector<SceneElement*>{} : elements;
        result.insert(result.end(), Touching.begin(), Touching.end());
        return result;
    }
    Vec3 ScreenToSurfacePoint(const Vec2& screenPoint) override {
        cv::Camera* camera = cv::Camera::Main();
        if (!camera) return Vec3(0);
        Ray ray = camera->ScreenPointToRay(screenPoint);
        if (ray.Direction.y >= 0) return Vec3(0);
        return ray.GetPoint(-ray.Origin.y / ray.Direction.y);
    }
    // The rest of the utilities: nothing collected, popped or loaded.
    void Init(SceneSurface*, cv::Camera*, GameObject*) override {}
    Vec3 ScreenToSurfacePoint(const Vec3& screenPoint) override { return ScreenToSurfacePoint(Vec2(screenPoint)); }
    bool ScreenToSurfacePoint(const Vec3& screenPoint, Vec3& surfacePoint) override {
        surfacePoint = ScreenToSurfacePoint(screenPoint);
        return true;
    }
    std::shared_ptr<Player> GetPlayerById(int32_t) override { return nullptr; }
    float GetDistanceFromCamera(const Vec3&) override { return 0; }
    float GetPerspectiveScreenSize(float) override { return 0; }
    Vec3 GetDeckPosition(SceneElement&, const Vec3&, const Vec3&) override { return Vec3(0); }
    bool InteractionAllowed(const std::vector<SceneElement*>&) override { return true; }
    std::vector<SceneElement*> PopFromContainer(SceneElement& element, int32_t amount, const Vec3& offset,
                                                bool) override {
        Pops.push_back({&element, amount, offset});
        return PopAnswer;
    }
    std::vector<SceneElement*> RepositionForDrag(const std::vector<int32_t>&, const Vec3&, uint8_t, const Vec3&) override { return {}; }
    std::shared_ptr<TextureSignal> LoadTexture(const std::string&, int32_t, int32_t) override { return nullptr; }
    std::shared_ptr<TextureSignal> LoadTextureCrop(const std::string&, int32_t, int32_t) override { return nullptr; }
    void CollectElementCollisions(SceneElement*, std::vector<SceneElement*>&, const std::vector<SceneElement*>&, bool, bool) override {}
    void DispatchCollisions(const std::vector<SceneElement*>&) override {}
    std::vector<SceneElement*> CollectAndDispatchCollisions(const std::vector<SceneElement*>& elements, bool excludeInitial) override {
        return CollectCollisions(elements, excludeInitial);
    }

    struct SelectCall {
        int32_t Id;
        Vec4 Color;
    };
    struct LockCall {
        bool DoLock;
        SceneElements Elements;
    };
    struct PopCall {
        SceneElement* Container;
        int32_t Amount;
        Vec3 Offset;
    };

    bool Scroll = true;
    bool Detail = false;
    // An element on the table is still moving.
    bool Moving = false;
    int Locks = 0;
    // The camera handed out instead of the recording one; not owned.
    ISceneCamera* TableCamera = nullptr;
    float CameraAngle = 60;
    Vec3 CameraPosition{0, 0, 0};
    float CameraZoom = 0;
    float CameraRotation = 0;
    // What the active elements are, whatever the target; the lock changes asked for.
    SceneElements ActiveElements;
    bool ActiveIsSelection = false;
    std::vector<SceneElement*> Flipped;
    std::vector<bool> LockActiveCalls;
    std::vector<LockCall> LockCalls;
    // The pops out of containers asked for, each answered with PopAnswer.
    std::vector<PopCall> Pops;
    SceneElements PopAnswer;
    ElementMeshFactory* Factory = nullptr;
    IResourceManager* Resources = nullptr;
    IAudioManager* Audio = nullptr;
    cv::Camera* WorldCamera = nullptr;
    ISceneElementInfo* Surface = nullptr;
    std::map<SceneElement*, std::vector<SceneElement*>> LayingOn;
    std::vector<SceneElement*> Touching;
    IMagneticManager* Magnets = nullptr;
    std::vector<SelectCall> Selected;
    // The ids of the deselected elements, in order.
    std::vector<int32_t> Deselected;
    Model* Domain = nullptr;
    IInputManager* Input = nullptr;
    ILocalCursor* Cursor = nullptr;
    IPlayerCursors* PlayerCursors = nullptr;
    int32_t Starts = 0;
    int32_t LoadsFromModel = 0;
    IElementHover* HoverState = nullptr;
    IElementSelection* SelectionState = nullptr;
    bool Loaded = true;
    std::vector<Handle<SceneElement>> Registered;
    int32_t LockHoverUpdates = 0;
    IRoutineRunner* Routines = nullptr;
    bool Active = false;
    cv::LoadingStatus Status = cv::LoadingStatus::Unknown;
    ElementMove MoveState{this};
    SceneElements Staged;
    ActivateSignal Activated;
    DeactivateSignal Deactivated;
    SceneElementEvent ElementAdded;
    SceneElementEvent ElementRemoved;
    ElementsQueueCompleteSignal QueueComplete;
};

}  // namespace cv::test
