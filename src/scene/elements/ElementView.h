#pragma once
// The looks and the shape of a scene element: it builds the element's mesh through the scene's
// mesh factory, sets the colliders that physics, picking and dropping work on, adds the trigger
// volumes that notice what lies on a card, tile or hidden area, keeps the element's base colour
// and plays the take and shuffle shakes. The scene element builds it once when it is set up;
// decks rebuild it whenever their content or face changes.
//
// Layout under the element object: "mesh" (the mesh container, with a hidden copy that shows
// selection), "colliders-root"/"collider" (the main collider, compound parts below it) and
// "verticalCollider" (an upright token's), and "trigger" for cards, tiles and hidden areas.
//
// Failures: no mesh gives false and a warning (the element is then not created); missing
// pieces (no renderer, filter or collider object) skip the steps that need them; an error of
// the content (a bad compound collider, bad colour text) propagates to the element's creation,
// which logs it and creates nothing. Every reference to an object of the build is a handle, so
// a part destroyed from outside reads as missing. Main thread only.
#include <memory>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "scene/elements/CollisionDetectorScript.h"
#include "scene/elements/IElementAnimation.h"
#include "scene/elements/SceneElement.h"
#include "scene/mesh/ShiftColorAction.h"

namespace cv {

class GameObject;
class Material;
class Tween;

class ElementView : public Component {
public:
    static constexpr float TakeShakeDuration = 0.17f;
    static constexpr float TakeShakeStrength = 0.05f;
    static constexpr float ShuffleShakeDuration = 1.0f;
    static constexpr float ShuffleShakeStrength = 0.2f;

    ElementView();
    ~ElementView() override;

    // Remembers the element and makes a new animation-state switcher.
    virtual ElementView* Init(SceneElement& element);
    // Builds or rebuilds the mesh, colliders, triggers and colour; false when no mesh could be made.
    bool UpdateMesh();
    // Replaces the main collider on the collider object.
    void InitCollider();
    // Refits a mesh collider to the mesh, then lets the element reset its physics.
    void UpdateCollider();
    // The colour of the renderer's own material; nothing without renderer.
    void SetColor(const Vec4& color);
    void ResetColor();
    void ShiftColor(const ShiftColorAction& shifter);
    virtual void AnimateTake();
    // Shakes the mesh for a second, then has the element rebuild it (a shuffled deck shows its new top).
    virtual void AnimateShuffle();

    // Aligns "colliders-root" (the parent of the collider's object) to the mesh filter under Mesh;
    // nothing for a content collider or without a filter.
    void SyncColliderToMesh(const cv::Collider* collider);
    // Moves an upright collider under the upright mesh's filter, in its place.
    void SyncVerticalColliderToMesh(const cv::Collider* collider);
    // The SyncColliderToMesh alignment applied to the parent of the transform.
    void SyncTransformToMesh(Transform& transform);
    // The objects of the element's two input receivers, or null.
    GameObject* GetColliderContainer() const;
    GameObject* GetVerticalColliderContainer() const;

    // What the build made; each null (or the defaults) when missing or destroyed.
    const Vec4& MainColor() const { return _mainColor; }
    SceneElement* Owner() const { return _element.Get(); }
    Transform* MeshContainer() const { return _meshContainer.Get(); }
    // Sets the container and with it the renderer, the shared material and the mesh object.
    void SetMeshContainer(Transform* container);
    MeshRenderer* Renderer() const { return _renderer.Get(); }
    cv::Collider* Collider() const { return _collider.Get(); }
    cv::Collider* VerticalCollider() const { return _verticalCollider.Get(); }
    const std::shared_ptr<Material>& SharedMaterial() const { return _sharedMaterial; }
    // The mesh object: a bag's first mesh child, else the renderer's object.
    Transform* Mesh() const { return _mesh.Get(); }
    // Size and centre of the new mesh's world bounds, before it was attached.
    const Vec3& Bounds() const { return _bounds; }
    const Vec3& BoundCenter() const { return _boundCenter; }
    Transform* SelectionMesh() const { return _selectionMesh.Get(); }
    // Sets the selection copy and with it the selection material.
    void SetSelectionMesh(Transform* selectionMesh);
    Transform* VerticalMesh() const { return _verticalMesh.Get(); }
    CollisionDetectorScript* CollisionDetector() const { return _collisionDetector.Get(); }
    const std::shared_ptr<Material>& SelectionMaterial() const { return _selectionMaterial; }
    IElementAnimation* ElementAnimation() const { return _elementAnimation.get(); }
    // The collider came with the content's mesh; it is never refitted.
    bool IsCustomCollider() const { return _customCollider; }

protected:
    // A new shake of the mesh container's scale in place of the running one; null without container.
    std::shared_ptr<Tween> StartShake(float duration, float strength);

private:
    struct BuildResult {
        std::shared_ptr<GameObject> Mesh;
        // Bounds and BoundCenter come from the mesh's renderer (else the build set them).
        bool BoundsFromRenderer = true;
        // An element without a position is placed on the table's centre.
        bool FixPosition = false;
    };
    BuildResult BuildMesh(SceneElement& element, const Vec3& scale);
    void ReadCompoundCollider(GameObject& colliderObject);
    void RemoveTrigger();
    void AddCardTrigger(GameObject& elementObject);
    void AddHiddenAreaTrigger(GameObject& elementObject);
    void AddVerticalMesh(GameObject& elementObject);
    void ResetBuild();

    Vec4 _mainColor{1};
    Handle<SceneElement> _element;
    std::shared_ptr<Tween> _tween;
    Handle<Transform> _meshContainer;
    Handle<MeshRenderer> _renderer;
    std::optional<Vec3> _initialMeshScale;
    Handle<cv::Collider> _collider;
    Handle<cv::Collider> _verticalCollider;
    std::shared_ptr<Material> _sharedMaterial;
    Handle<Transform> _mesh;
    Vec3 _bounds{1};
    Vec3 _boundCenter{0};
    Handle<Transform> _selectionMesh;
    Handle<Transform> _verticalMesh;
    Handle<CollisionDetectorScript> _collisionDetector;
    std::shared_ptr<Material> _selectionMaterial;
    std::unique_ptr<IElementAnimation> _elementAnimation;
    bool _customCollider = false;
};

}  // namespace cv
