#pragma once
// The table scene facade of the tests: a camera whose scroll switch is recorded, the mesh
// factory, resources, model, input, audio, cursor, hover and selection a test hands it, an
// element registry of the scene elements a test registers, the table point under a screen
// point (the main camera's ray met with the table plane y = 0), the elements it was asked to
// deselect and the lock-hover refreshes it was asked for.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "scene/ISceneUtil.h"
#include "scene/elements/SceneElement.h"

namespace cv::test {

class FakeGameScene : public IGameScene, public ISceneCamera, public IGameElements, public ISceneUtil {
public:
    ISceneCamera* Camera() override { return this; }
    bool ScrollEnebled() const override { return Scroll; }
    void SetScrollEnebled(bool enabled) override { Scroll = enabled; }
    ElementMeshFactory* MeshFactory() override { return Factory; }
    IResourceManager* ResourceManager() override { return Resources; }
    Model* DomainModel() override { return Domain; }
    IGameElements* Elements() override { return this; }
    ISceneUtil* Util() override { return this; }
    IInputManager* InputManager() override { return Input; }
    IAudioManager* AudioManager() override { return Audio; }
    ILocalCursor* LocalCursor() override { return Cursor; }
    IElementHover* Hover() override { return HoverState; }
    IElementSelection* Selection() override { return SelectionState; }
    bool IsLoaded() const override { return Loaded; }
    void DeselectElement(SceneElement& element) override { Deselected.push_back(element.Id()); }
    void UpdateLockHovered() override { ++LockHoverUpdates; }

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
    void Register(SceneElement& element) { Registered.emplace_back(element); }

    Vec3 ScreenToSurfacePoint(const Vec2& screenPoint) override {
        cv::Camera* camera = cv::Camera::Main();
        if (!camera) return Vec3(0);
        Ray ray = camera->ScreenPointToRay(screenPoint);
        if (ray.Direction.y >= 0) return Vec3(0);
        return ray.GetPoint(-ray.Origin.y / ray.Direction.y);
    }

    bool Scroll = true;
    ElementMeshFactory* Factory = nullptr;
    IResourceManager* Resources = nullptr;
    Model* Domain = nullptr;
    IInputManager* Input = nullptr;
    IAudioManager* Audio = nullptr;
    ILocalCursor* Cursor = nullptr;
    IElementHover* HoverState = nullptr;
    IElementSelection* SelectionState = nullptr;
    bool Loaded = true;
    std::vector<Handle<SceneElement>> Registered;
    // The ids of the deselected elements, in order.
    std::vector<int32_t> Deselected;
    int32_t LockHoverUpdates = 0;
};

}  // namespace cv::test
