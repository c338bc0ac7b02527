#pragma once
// The rubber-band frame of box selection: while a box selection runs it draws a translucent
// blue rectangle from where the drag started to the pointer, and keeps the colliders of the
// elements whose centres lie inside it (only the centre counts). The selection controller
// starts, feeds and hides it and selects what it collected. It also keeps a box on the table
// under the frame, which this client never shows and whose detector stays off.
//
// Screen points have a top-left origin here (y = screen height - pointer y). The collection
// runs every frame while the frame is active and the primary pointer is down (the first touch
// counts as the primary button). Main thread only.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/RenderView.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Handle.h"

namespace cv {

class BoxCollider;
class CollisionDetectorScript;
class IGameScene;

class SelectionFrameView : public Behaviour {
public:
    static constexpr const char* TemplatePath = "scene/selection/SelectionFrame";
    static constexpr int32_t DrawDepth = -2;
    static constexpr Vec4 FrameColor{0.23f, 0.6f, 0.78f, 0.3f};

    void SetGameScene(IGameScene* scene) { _gameScene = scene; }

    virtual void Init();
    void StartScreenSelection();
    // The table point under the finger: moves and stretches the hidden table box.
    void UpdateSelection(const Vec3& endPoint);
    void HideSelection();
    // The collected colliders that still exist.
    std::vector<Collider*> GetSelectedColliders() const;

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active) { _isActive = active; }
    const ScreenRect& Rectangle() const { return _rect; }

protected:
    void Update() override;
    void OnGUI() override;

private:
    static bool PrimaryPointer(Vec2& position);
    static Vec3 Flipped(const Vec2& pointer);

    IGameScene* _gameScene = nullptr;
    bool _isActive = false;
    Vec3 _screenStart{0};
    Vec3 _screenEnd{0};
    ScreenRect _rect;
    std::vector<Handle<Collider>> _selected;
    Handle<CollisionDetectorScript> _detector;
    Handle<BoxCollider> _box;
    Handle<Transform> _boxTransform;
    Vec3 _tableStart{0};
};

}  // namespace cv
