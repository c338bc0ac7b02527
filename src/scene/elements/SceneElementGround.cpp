// The scene element's ground probing and magnetic alignment: how high a dragged element floats
// over what lies under it, and which grid a dropped element snaps to.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "model/elements/Element.h"
#include "scene/IGameScene.h"
#include "scene/IMagneticManager.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "scene/elements/SceneSurface.h"

namespace cv {
namespace {

// Points straight down the world's y axis; the probes below start above the ground or at the pivot
// and cast along it.
const Vec3 Down(0, -1, 0);

// The scene element a hit belongs to: the one in the hit transform's parents, else on it.
SceneElement* RootElement(const Transform& hit) {
    // The walk starts above the hit object and stops at the nearest ancestor that holds an
    // element. An element parented to another one therefore resolves to that other one, and its
    // own component counts just when no ancestor has any.
    for (GameObject* o = hit.GetGameObject()->Parent(); o; o = o->Parent())
        if (auto element = o->GetComponent<SceneElement>()) return element.get();
    return hit.GetGameObject()->GetComponent<SceneElement>().get();
}

// Upright parts and hull parts of other elements.
bool IsStandingPart(const std::string& name) {
    // The match is case-sensitive and may sit anywhere in the name.
    return name.find("verticalCollider") != std::string::npos || name.find("Hull") != std::string::npos;
}

}  // namespace

float SceneElement::CheckGround() {
    auto* view = View();
    const cv::Collider* collider = view ? view->Collider() : nullptr;
    const float height = GetTransform().LocalPosition().y;
    const float bottom = collider ? collider->WorldBounds().Min().y : height;
    const float ground = CheckGroundAtPoint(Vec3(_targetPosition.x, bottom, _targetPosition.z));
    // The pivot is lifted so that the collider's bottom floats GroundFloatOffset above the ground.
    return ground + GroundFloatOffset + (height - bottom);
}

// Writes one height to the move height, the target and the transform, so that the three agree and
// no vertical move is left over. The transform also jumps to the target's x and z.
void SceneElement::UpdatePositionImmidiate() {
    const float height = CheckGround();
    _targetMoveHeight = height;
    _targetPosition.y = height;
    SetLocalPosition(Vec3(_targetPosition.x, height, _targetPosition.z));
}

// Lays a row of overlapping spheres along the box's longer horizontal side, in the box's local
// space. For sides 4 and 1 the radius is 0.5, the count is ceil(4 / 0.25) = 16 and the spacing
// 3.75 / 16 = 0.234, so the centres run from -1.75 to about 1.77 around the box's centre.
SceneElement::CapsuleSamples SceneElement::DetectCapsuleBounds(const BoxCollider& box) {
    const Vec3& size = box.Size();
    const Transform& transform = box.GetTransform();
    const bool alongZ = size.x < size.z;
    const float shortSide = alongZ ? size.x : size.z;
    const float longSide = alongZ ? size.z : size.x;
    // A box without a positive short side has no row of spheres: it is probed at its point.
    if (!(shortSide > 0) || !std::isfinite(longSide)) return {};
    const Vec3 worldAxis = alongZ ? transform.Forward() : transform.Right();
    // The zero w makes this a direction: the box's position does not enter the axis.
    const Vec3 axis(transform.WorldToLocal() * Vec4(worldAxis, 0));
    CapsuleSamples samples;
    samples.Radius = shortSide / 2;
    // The long side is at least twice the radius, so the count is at least 4 and the division for
    // the spacing cannot be by zero.
    const auto count = static_cast<size_t>(std::ceil(longSide / (samples.Radius / 2)));
    const Vec3 first = box.Center() - axis * ((longSide - samples.Radius) / 2);
    const float spacing = (longSide - samples.Radius / 2) / static_cast<float>(count);
    samples.Points.reserve(count);
    for (size_t i = 0; i < count; ++i) samples.Points.push_back(first + axis * (spacing * static_cast<float>(i)));
    return samples;
}

// The height of the highest thing under the element at its drag target. A box collider is probed
// by its sample row, which ignores `point`; in the other case one sphere goes down at the point's
// x and z. The point's y plays no part in either case, as the casts start at _raycastHeight.
float SceneElement::CheckGroundAtPoint(const Vec3& point) {
    auto* view = View();
    const cv::Collider* collider = view ? view->Collider() : nullptr;
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
        const CapsuleSamples samples = DetectCapsuleBounds(*box);
        if (!samples.Points.empty()) {
            // Each sample moved by the pending drag offset: where it will be at the target.
            const Vec3 offset = _targetPosition - GetTransform().LocalPosition();
            const Transform& boxTransform = box->GetTransform();
            // Zero is the floor of the result: with nothing hit, the ground is at height 0.
            float ground = 0;
            for (const Vec3& sample : samples.Points) {
                const Vec3 world = boxTransform.TransformPoint(sample);
                ground = std::max(ground, GetSphereHitPointMax(Vec3(world.x + offset.x, _raycastHeight, world.z + offset.z),
                                                               samples.Radius));
            }
            return ground;
        }
    }
    // One sphere stands in for a collider that is not a box, or a box that gave no samples. Its
    // radius is the smaller horizontal extent.
    const Bounds bounds = collider ? collider->WorldBounds() : Bounds();
    return GetSphereHitPointMax(Vec3(point.x, _raycastHeight, point.z), std::min(bounds.Extents.x, bounds.Extents.z));
}

// Takes the highest hit left after the filters below, and 0 when none is left or all lie lower.
float SceneElement::GetSphereHitPointMax(const Vec3& position, float radius) {
    const Transform& own = GetTransform();
    auto* view = View();
    const cv::Collider* main = view ? view->Collider() : nullptr;
    const float bottom = main ? main->WorldBounds().Min().y : own.Position().y;
    float result = 0;
    // The callers start at y = _raycastHeight and the cast is that long, so the sphere's centre
    // travels down to y = 0.
    for (const RaycastHit& hit :
         Physics::SphereCastAll(Ray{position, Down}, radius, _raycastHeight, Layers::MaskOf(Layers::Scene))) {
        const Transform* transform = hit.HitTransform();
        if (!transform || transform == &own) continue;
        const SceneElement* element = RootElement(*transform);
        // Parts of this element and of elements in motion are no ground; otherwise a dragged
        // element would climb on itself. A hit without an element still counts.
        if (element == this || (element && element->IsMoving())) continue;
        if (hit.Hit->IsTrigger()) continue;
        // A standing part counts as ground just when it starts below this element's bottom. With
        // the bottom at 1, a part starting at 0.2 counts and one starting at 1 or higher is passed
        // over, so the element is not lifted to its top.
        if (IsStandingPart(hit.Hit->GetGameObject()->Name()) && !(hit.Hit->WorldBounds().Min().y < bottom)) continue;
        result = std::max(result, hit.Point.y);
    }
    return result;
}

// Looks down from the pivot with a single ray and reads the element on the hit object itself, not
// on its parents. The table's own element is the answer when no element qualifies but the surface
// was hit.
ISceneElementInfo* SceneElement::GetMagneticElementUnder(bool excludeMagnetic) {
    const Transform& own = GetTransform();
    SceneElement* best = nullptr;
    float bestHeight = 0;
    bool overSurface = false;
    for (const RaycastHit& hit : Physics::RaycastAll(Ray{own.Position(), Down}, _raycastHeight)) {
        const Transform* transform = hit.HitTransform();
        if (!transform || transform == &own) continue;
        GameObject& object = *transform->GetGameObject();
        // Only noted here and used after the loop, so an element wins over the table in whatever
        // order the hits come.
        if (object.GetComponent<SceneSurface>()) overSurface = true;
        auto element = object.GetComponent<SceneElement>();
        if (!element) continue;
        const auto domain = element->DomainElement();
        if (domain && domain->HasMagnet() && excludeMagnetic) continue;
        // The highest element decides; a later hit must be strictly higher.
        if (!best || hit.Point.y > bestHeight) {
            best = element.get();
            bestHeight = hit.Point.y;
        }
    }
    if (best) return best;
    return overSurface && _gameScene ? _gameScene->SurfaceElement() : nullptr;
}

// Magnetic elements are not excluded from the search, and the highest element decides alone: one
// without a magnet hides a grid lying beneath it, and no snap takes place.
void SceneElement::AlignOnFall() {
    ISceneElementInfo* target = GetMagneticElementUnder(false);
    const auto targetDomain = target ? target->DomainElement() : nullptr;
    if (!targetDomain || !targetDomain->HasMagnet() || !_gameScene || !_gameScene->MagneticManager()) return;
    const auto point = _gameScene->MagneticManager()->GetMagnetPoint(GetTransform().Position(), *target, *this);
    if (!point) return;
    CarryAlong(_gameScene->CollectLayingOn(*this, false), [&] {
        Transform& transform = GetTransform();
        // The snap is horizontal; the height stays as the fall left it.
        transform.SetPosition(Vec3(point->WorldPoint.x, transform.Position().y, point->WorldPoint.z));
        if (point->Angle) {
            const Vec3 angles = transform.EulerAngles();
            transform.SetEulerAngles(Vec3(angles.x, *point->Angle, angles.z));
        }
        // The new face shows when the model's face change reaches the scene.
        if (point->BottomFace && _domainElement) _domainElement->SetFace(*point->BottomFace);
    });
}

// Makes the carried elements children of this object while `move` runs, so that its shift and turn
// take them along.
void SceneElement::CarryAlong(const std::vector<SceneElement*>& carried, const std::function<void()>& move) {
    GameObject& object = *GetGameObject();
    std::vector<SceneElement*> moved;
    for (SceneElement* element : carried) {
        // An object cannot become its own child, so this element is skipped, as are null entries.
        if (!element || element == this) continue;
        element->GetGameObject()->SetParent(&object, true);
        moved.push_back(element);
    }
    move();
    // The carried elements end up under this object's parent, whatever parent they had before.
    // Each is synced to its model after that, once its final parent is set.
    GameObject* parent = object.Parent();
    for (SceneElement* element : moved) {
        element->GetGameObject()->SetParent(parent, true);
        element->SyncTransformToModel();
    }
}

}  // namespace cv
