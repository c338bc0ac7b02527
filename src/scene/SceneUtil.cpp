/*
 * Turns screen points into points on the table, builds sized texture URLs, gathers the elements
 * that touch each other, and lays out what is popped from a container so that it can be dragged.
 * Init supplies the camera, surface and container that the screen conversions read; with one of
 * them null they answer zero or false. Collecting spreads from the given elements to their
 * neighbours, and dispatching then hands the result to the model's physics. Popping runs from the
 * model's container through RepositionForDrag, which relies on the screen conversions and on the
 * last touch position.
 */
#include "scene/SceneUtil.h"

#include "core/input/InputReciever.h"
#include "engine/input/PointerEventSystem.h"

#include <algorithm>
#include <cmath>

#include "app/signals/DomainSignals.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/EngineExtensions.h"
#include "core/input/IInputManager.h"
#include "core/input/InputReciever.h"
#include "core/resources/IResourceManager.h"
#include "core/screen/ScreenUtils.h"
#include "engine/content/Texture2D.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/containers/Deck.h"
#include "model/containers/IContainer.h"
#include "model/elements/Element.h"
#include "model/elements/GameBoard.h"
#include "model/players/Player.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "scene/elements/SceneSurface.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "service/records/ManifestInfo.h"

namespace cv {

namespace {

GameElementType KindOf(const SceneElement* element) { return IGameScene::KindOf(element); }

bool Contains(const std::vector<SceneElement*>& list, const SceneElement* element) {
    return std::find(list.begin(), list.end(), element) != list.end();
}

// The comparisons are inclusive, so boxes that only share a face count as touching: a top at y =
// 1.0 meets a bottom at y = 1.0.
bool Intersects(const Bounds& a, const Bounds& b) {
    Vec3 amin = a.Min(), amax = a.Max(), bmin = b.Min(), bmax = b.Max();
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
           amax.z >= bmin.z;
}

// Null for an element without a view; the collision pass leaves such elements out.
Collider* ColliderOf(const SceneElement* element) {
    ElementView* view = element ? element->View() : nullptr;
    return view ? view->Collider() : nullptr;
}

bool ActiveInScene(const SceneElement* element) {
    GameObject* object = element ? element->GetGameObject() : nullptr;
    return object && object->ActiveInHierarchy();
}

// Asks the model element one of its permission questions, passed as a member pointer. A null
// element or one without a model element counts as refused, so callers need no null check of their
// own.
bool Allows(const SceneElement* element, bool (Element::*allow)()) {
    auto domain = element ? element->DomainElement() : nullptr;
    return domain && (domain.get()->*allow)();
}

}  // namespace

// Maps a colour index from 0 to 8 to an opaque colour with components from 0 to 1; index 1 gives
// about (0.18, 0.47, 0.83). Any other index gives mid grey. The range check and the table's row
// count have to change together.
Vec4 SceneUtil::StaticGetColorById(int32_t playerColor) {
    static constexpr uint8_t Table[9][3] = {{255, 129, 5}, {45, 121, 211}, {199, 30, 30},  {233, 195, 0},  {62, 158, 30},
                                            {255, 255, 255}, {110, 26, 166}, {94, 57, 31}, {32, 32, 32}};
    if (playerColor < 0 || playerColor > 8) return Vec4(0.5f, 0.5f, 0.5f, 1);
    const auto& c = Table[playerColor];
    return Vec4(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1);
}

// Each argument may be null. What is stored are handles, and the methods below resolve them again
// on each call and test the result before use.
void SceneUtil::Init(SceneSurface* sceneSurface, Camera* camera, GameObject* container) {
    _sceneSurface = sceneSurface ? Handle<SceneSurface>(*sceneSurface) : nullptr;
    _camera = camera ? Handle<Camera>(*camera) : nullptr;
    _containerTransform = container ? Handle<Transform>(container->GetTransform()) : nullptr;
}

Camera* SceneUtil::GetCamera() { return _camera.Get(); }

Vec3 SceneUtil::ScreenToSurfacePoint(const Vec2& screenPoint) { return ScreenToSurfacePoint(Vec3(screenPoint, 0)); }

// Gives the origin when the camera, surface or container is missing. A caller that has to tell
// this from a real point at the origin needs the overload that returns bool.
Vec3 SceneUtil::ScreenToSurfacePoint(const Vec3& screenPoint) {
    Vec3 point(0);
    ScreenToSurfacePoint(screenPoint, point);
    return point;
}

// The output is zeroed before anything can fail, so it never keeps the caller's old value when a
// part is missing. Only x and y of the screen point take part in the raycast.
bool SceneUtil::ScreenToSurfacePoint(const Vec3& screenPoint, Vec3& surfacePoint) {
    surfacePoint = Vec3(0);
    Camera* camera = _camera.Get();
    SceneSurface* surface = _sceneSurface.Get();
    Transform* container = _containerTransform.Get();
    Collider* collider = surface ? surface->Collider() : nullptr;
    if (!camera || !collider || !container) return false;
    return ScreenUtils::GetLocalPointWithRaycast(*camera, *collider, Vec2(screenPoint), *container, surfacePoint);
}

// A linear search that skips empty player slots; null when there is no model or no player with
// this id.
std::shared_ptr<Player> SceneUtil::GetPlayerById(int32_t id) {
    if (!_domainModel) return nullptr;
    for (const auto& player : _domainModel->Players())
        if (player && player->Id() == id) return player;
    return nullptr;
}

float SceneUtil::GetDistanceFromCamera(const Vec3& position) {
    Camera* camera = _camera.Get();
    return camera ? glm::length(camera->GetTransform().Position() - position) : 0.0f;
}

// The height of the camera's view frustum at the given distance, or 0 without a camera, so a
// caller that divides by it must check first.
float SceneUtil::GetPerspectiveScreenSize(float distance) {
    Camera* camera = _camera.Get();
    return camera ? ScreenUtils::FrustumHeightAtDistance(*camera, distance) : 0.0f;
}

// Shifts the deck by half of its change in height, which keeps the underside of a body centred on
// its position where it was. Going from 2.0 to 1.5 high lowers the centre by 0.25. Only the y of
// the sizes is used, and the deck itself is not moved here.
Vec3 SceneUtil::GetDeckPosition(SceneElement& deck, const Vec3& oldSize, const Vec3& newSize) {
    Vec3 position = deck.GetTransform().LocalPosition();
    position.y += (newSize.y - oldSize.y) * 0.5f;
    return position;
}

// One null element or one without a model element refuses the whole group, while an empty list is
// allowed.
bool SceneUtil::InteractionAllowed(const std::vector<SceneElement*>& elements) {
    for (SceneElement* element : elements)
        if (!Allows(element, &Element::AllowInteract)) return false;
    return true;
}

std::string SceneUtil::TextureUrl(const std::string& url, int32_t width, int32_t height, bool crop) {
    // A local file is left without a query, but only in the uncropped form; a crop request appends
    // its size to any URL.
    if (!crop && url.find("file://") != std::string::npos) return url;
    // A URL that has a query already gets the size as more of it.
    std::string query = url.find('?') == std::string::npos ? "?" : "&";
    // For 256 by 128 the cropped form appends
    // width=256&height=128&aspect_ratio=256:128&auto_optimize=low; the ratio is written as given,
    // not reduced.
    query += crop ? "width={0}&height={1}&aspect_ratio={0}:{1}&auto_optimize=low" : "width={0}&height={1}&auto_optimize=low";
    return url + Format(query, width, height);
}

std::shared_ptr<ISceneUtil::TextureSignal> SceneUtil::LoadTexture(const std::string& url, int32_t width,
                                                                  int32_t height) {
    // Without a resource manager there is no signal at all, so callers must test the result before
    // adding a handler.
    if (!_resManager) return nullptr;
    return _resManager->GetAsync<Texture2D>(TextureUrl(url, width, height, false), true, nullptr, false);
}

std::shared_ptr<ISceneUtil::TextureSignal> SceneUtil::LoadTextureCrop(const std::string& url, int32_t width,
                                                                      int32_t height) {
    if (!_resManager) return nullptr;
    return _resManager->GetAsync<Texture2D>(TextureUrl(url, width, height, true), true, nullptr, false);
}

// Adds to the list every candidate reached from the element through a chain of contacts: if A
// touches B and B touches C, the pass for A adds B and the pass for B adds C. The list doubles as
// the set of visited elements, which is what ends the recursion. It should already hold the
// starting element, since a neighbour's pass can otherwise add it.
void SceneUtil::CollectElementCollisions(SceneElement* element, std::vector<SceneElement*>& list,
                                         const std::vector<SceneElement*>& sceneElements, bool inBounds, bool getAll) {
    Collider* collider = ColliderOf(element);
    if (!collider) return;
    const Bounds target = collider->WorldBounds();
    const bool setup = _domainModel && _domainModel->Mode() == ModelMode::Setup;
    std::vector<SceneElement*> found;
    for (SceneElement* candidate : sceneElements) {
        if (!candidate || candidate == element || Contains(list, candidate)) continue;
        // With getAll set, neither permission nor activity is checked, but the rule for boards
        // below still applies.
        if (!getAll && (!Allows(candidate, &Element::AllowMove) || !ActiveInScene(candidate))) continue;
        // A board joins a group only in setup mode and while unlocked; otherwise everything
        // standing on it would be linked through it.
        if (KindOf(candidate) == GameElementType::Boards) {
            auto* board = dynamic_cast<GameBoard*>(candidate->DomainElement().get());
            if (!board || !setup || board->Locked()) continue;
        }
        Collider* candidateCollider = ColliderOf(candidate);
        if (!candidateCollider) continue;
        const Bounds box = candidateCollider->WorldBounds();
        bool counts = false;
        if (inBounds) {
            // Applies only when both elements are game pieces; for other pairs the containment
            // test runs with ignoreExtents off.
            bool ignoreExtents =
                KindOf(element) == GameElementType::GamePieces && KindOf(candidate) == GameElementType::GamePieces;
            counts = EngineExtensions::ContainsOn(target, box, 0.65f, ignoreExtents);
        } else {
            counts = Intersects(target, box);
        }
        if (!counts) continue;
        list.push_back(candidate);
        found.push_back(candidate);
    }
    // The direct neighbours are all in the list before the first one is followed, so a neighbour's
    // pass skips its siblings. Iterating over found rather than list matters, because the
    // recursion appends to list.
    for (SceneElement* next : found) CollectElementCollisions(next, list, sceneElements, inBounds, getAll);
}

// Shared by the move and rotate variants, which differ only in the predicate that filters the
// registry. The given elements come first in the result, without nulls and without being tested by
// the predicate. With no scene there are no candidates, and the result is just those elements.
template <class Allow>
std::vector<SceneElement*> SceneUtil::Collect(const std::vector<SceneElement*>& elements, bool excludeInitial,
                                              Allow&& allow) {
    std::vector<SceneElement*> result;
    for (SceneElement* element : elements)
        if (element) result.push_back(element);
    if (result.empty()) return result;
    std::vector<SceneElement*> candidates;
    if (IGameElements* registry = _gameScene ? _gameScene->Elements() : nullptr)
        for (SceneElement* element : registry->All())
            if (allow(element)) candidates.push_back(element);
    // A copy is needed because the collision pass grows result, which could invalidate iterators
    // into it.
    const std::vector<SceneElement*> initial = result;
    // A locked board among the given elements stays in the result but does not pull in what
    // touches it.
    for (SceneElement* element : initial)
        if (!_gameScene || !_gameScene->IsLockedBoard(element))
            CollectElementCollisions(element, result, candidates, false, false);
    // Removal happens only after the spreading, since the given elements must be in the list while
    // it serves as the visited set.
    if (excludeInitial) std::erase_if(result, [&](SceneElement* e) { return Contains(elements, e); });
    return result;
}

std::vector<SceneElement*> SceneUtil::CollectCollisions(const std::vector<SceneElement*>& elements,
                                                        bool excludeInitial) {
    return Collect(elements, excludeInitial, [](SceneElement* e) { return Allows(e, &Element::AllowMove); });
}

// Neighbours have to pass two checks: AllowRotate here and, because Collect leaves getAll off,
// AllowMove in the collision pass. The given elements are exempt from both.
std::vector<SceneElement*> SceneUtil::CollectCollisionsToRotate(const std::vector<SceneElement*>& elements,
                                                                bool excludeInitial) {
    return Collect(elements, excludeInitial, [](SceneElement* e) { return Allows(e, &Element::AllowRotate); });
}

void SceneUtil::DispatchCollisions(const std::vector<SceneElement*>& elements) {
    if (elements.empty()) return;
    ModelExtensions::ElementList domain;
    for (SceneElement* element : elements) {
        if (!ActiveInScene(element)) continue;
        // The scene transform is written to the model first, so that the physics call after the
        // loop works from the current poses. Null and inactive elements were skipped just above.
        element->SyncTransformToModel();
        if (auto d = element->DomainElement()) domain.push_back(d);
    }
    ModelExtensions::SimulatePhysics(_domainModel, domain);
}

// Only the returned elements are dispatched; with excludeInitial set, the given ones are neither
// synced nor simulated here.
std::vector<SceneElement*> SceneUtil::CollectAndDispatchCollisions(const std::vector<SceneElement*>& elements,
                                                                   bool excludeInitial) {
    auto result = CollectCollisions(elements, excludeInitial);
    DispatchCollisions(result);
    return result;
}

std::vector<SceneElement*> SceneUtil::PopFromContainer(SceneElement& element, int32_t amount,
                                                       const Vec3& positionOffset, bool fromBack) {
    auto domain = element.DomainElement();
    // The cast gives null both for a missing model element and for one that is no container;
    // either case pops nothing. The raw pointer stays valid because domain is held until the
    // method returns.
    auto* container = dynamic_cast<IContainer*>(domain.get());
    if (!container || !container->CanPop() || container->Count() < 1) return {};
    // Position and face are read before the deck is shifted and popped, so the popped elements are
    // laid out from where the container stood.
    const Vec3 initial = element.GetTransform().LocalPosition();
    const uint8_t face = element.BottomFace();
    if (KindOf(&element) == GameElementType::Decks) {
        // The thickness of what stays, from the top card's box; a deck without its
        // representative is measured by its own description.
        auto* deck = dynamic_cast<Deck*>(domain.get());
        auto representative = deck ? deck->RepresentativeElement() : nullptr;
        const auto& manifest = representative && representative->Manifest() ? representative->Manifest()
                                                                             : domain->Manifest();
        ElementView* view = element.View();
        MeshRenderer* renderer = view ? view->Renderer() : nullptr;
        if (manifest && manifest->BoundingBox && renderer) {
            // This has to run before the pop, while Count() still includes what is leaving: 10
            // cards less 3 are measured as 7. An amount above the count is clamped to 0 remaining.
            // The model's Z is the thickness and becomes the scene's y.
            Vector3 remaining = ElementMeshFactory::GetDeckBounding(
                *manifest->BoundingBox, std::max(0, container->Count() - amount), manifest->ElementType);
            Vec3 oldSize = renderer->WorldBounds().Size();
            element.SetLocalPosition(GetDeckPosition(element, oldSize, Vec3(0, remaining.Z, 0)));
        }
    }
    auto ids = fromBack ? container->PopNFromBack(amount) : container->PopN(amount);
    if (!ids || ids->empty()) return {};
    return RepositionForDrag(*ids, initial, face, positionOffset);
}

// Lays the elements out in rows turned to the camera, takes control of them, selects them and
// starts their drag. The result holds only those that have a scene object, in reverse order of the
// ids. Of posOffset only z is used, as the starting depth of the first row.
std::vector<SceneElement*> SceneUtil::RepositionForDrag(const std::vector<int32_t>& elementsIds,
                                                        const Vec3& initialScenePosition, uint8_t face,
                                                        const Vec3& posOffset) {
    std::vector<SceneElement*> result;
    const Vec3 s = ScreenToSurfacePoint(_inputManager ? _inputManager->LastTouchPosition() : Vec2(0));
    const int32_t n = static_cast<int32_t>(elementsIds.size());
    if (n == 0) return result;
    int32_t rows = 1, columns = n;
    // Up to three elements share one row. From four on the grid is near square, with columns
    // rounded up so that every id has a cell: 7 gives 2 rows of 4 columns, filled with 4 and 3.
    if (n >= 4) {
        rows = static_cast<int32_t>(std::floor(std::sqrt(static_cast<float>(n))));
        columns = (n + rows - 1) / rows;
    }
    auto domain = ModelExtensions::ElementsById(_domainModel, elementsIds);
    ModelExtensions::TakeControl(_domainModel, domain);
    ModelExtensions::SelectElements(_domainModel, domain);

    IGameElements* registry = _gameScene ? _gameScene->Elements() : nullptr;
    ISceneCamera* sceneCamera = _gameScene ? _gameScene->Camera() : nullptr;
    const float angle = sceneCamera ? sceneCamera->Rotation() : 0.0f;
    const Quat turn = EulerToQuat(Vec3(0, angle, 0));
    // The table distance that matches 100 pixels to the left on the screen, measured at the
    // container's position.
    const Vec3 d = GedWorldDeltaFromScreen(initialScenePosition, Vec2(-100, 0));
    float rowOffset = posOffset.z;
    // Ids are taken from the end, so the last one gets the first cell and becomes the front of the
    // result.
    int32_t next = n - 1;
    for (int32_t row = 0; row < rows && next >= 0; ++row) {
        float rowDepth = 0, previousRight = 0;
        for (int32_t column = 0; column < columns && next >= 0; ++column) {
            const int32_t id = elementsIds[static_cast<size_t>(next--)];
            SceneElement* element = registry ? registry->GetById(id) : nullptr;
            if (!element || !element->View()) {
                // The popped element has no object on the table: its place stays empty.
                Log::Warn(Format("Popped element {0} has no scene object; it is not laid out", id));
                continue;
            }
            result.push_back(element);
            element->SetActive(true);
            const Vec3 size = element->View()->Bounds();
            const float w = size.x / 2, b = size.z;
            // Leaves a gap of one unit between neighbours of different widths. With widths of 2,
            // the centres fall at 0, 3 and 6: the first ends at 1 and the second starts at 2.
            const float x = column == 0 ? 0.0f : previousRight + w + 1;
            rowDepth = std::max(rowDepth, b);
            // Lines up the near edges of a row one unit past rowOffset. At offset 0 an element 3
            // deep is centred at -2.5; the row then moves the offset to 4, and the next such
            // element is centred at -6.5.
            const float z = -(rowOffset + b / 2 + 1);
            const Vec3 v = turn * Vec3(x, 0, z);
            element->SyncPosition(initialScenePosition + v);
            element->SyncRotation(angle);
            auto own = element->DomainElement();
            // Popped elements take the face the container lay on, while dice keep their own.
            if (own) own->Flip(KindOf(element) == GameElementType::Dice ? element->BottomFace() : face);
            const Vec3 target(s.x + v.x, v.y, s.z + v.z);
            // The grid step v cancels out between target and offset: on x and z their sum is
            // initialScenePosition + d for each element.
            Vec3 offset = initialScenePosition + d - (s + v);
            offset.y = 0;
            element->Take(target, offset);
            element->UpdatePositionImmidiate();
            // The touch that took them now drags this element: its moves and its end reach the
            // taken elements, not the container they came out of.
            if (InputReciever* receiver = element->InputReciever()) {
                auto& events = PointerEventSystem::Instance();
                events.HandOverDrag(receiver->GetGameObject());
                events.HandOverPress(receiver->GetGameObject());
                events.ClearHovered();
            }
            previousRight = x + w;
        }
        // The deepest element of the row sets the step, so the next row clears all of it.
        rowOffset += rowDepth + 1;
    }
    // On mobile the action signal is sent once, for the first element laid out. shared_from_this
    // requires that the element is already owned by a shared pointer.
    if (Config::Instance().IsMobile() && !result.empty() && _showElementActions)
        _showElementActions->Dispatch(std::static_pointer_cast<SceneElement>(result.front()->shared_from_this()));
    return result;
}

// Projects the start point, dropped to height 0, onto the screen, shifts it by the pixels and
// casts it back onto the surface. The difference lies in the table plane, with y always 0; without
// a camera it is zero.
Vec3 SceneUtil::GedWorldDeltaFromScreen(const Vec3& startPos, const Vec2& screenDelta) {
    Camera* camera = _camera.Get();
    if (!camera) return Vec3(0);
    Vec3 screen = camera->WorldToScreenPoint(Vec3(startPos.x, 0, startPos.z));
    Vec3 hit = ScreenToSurfacePoint(Vec2(screen) + screenDelta);
    return Vec3(hit.x - startPos.x, 0, hit.z - startPos.z);
}

}  // namespace cv
