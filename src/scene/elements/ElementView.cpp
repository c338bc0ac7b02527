/*
 * Builds and rebuilds what an element shows and what it is hit by. UpdateMesh drives it: it drops
 * the old mesh, has BuildMesh make a new one for the element's kind, hangs it and a selection copy
 * under the element, then makes the collider and any trigger and applies the state's scale. Those
 * later steps read the bounds, container and renderer that the earlier ones stored, so their order
 * matters. Init must come first, as it supplies the element and the animation. The shakes work on
 * the finished container, and a shuffle ends in another UpdateMesh.
 */
#include "scene/elements/ElementView.h"

#include <cmath>

#include "base/Format.h"
#include "base/Log.h"
#include "core/EngineExtensions.h"
#include "core/input/InputReciever.h"
#include "core/resources/IResourceManager.h"
#include "engine/content/Texture2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/ShakeTweenProperty.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "scene/IGameScene.h"
#include "scene/SceneConfig.h"
#include "scene/elements/ColliderBuilder.h"
#include "scene/elements/CollisionDetectorScript.h"
#include "scene/elements/ElementStateSwitcher.h"
#include "scene/elements/HiddenAreaCollisionDetectorScript.h"
#include "scene/elements/SceneElement.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/mesh/MaterialTemplates.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {

constexpr const char* RandomElementTexture = "randomElement";
constexpr const char* RandomElementNormalMap = "randomElementNormalMap";

// The trigger of a card or tile reaches this high above and below it.
constexpr float CardTriggerHeight = 10;
// Width and depth grow by a quarter: bounds of 4 by 6 give a trigger of 5 by 7.5.
constexpr float CardTriggerGrowth = 1.25f;
// The collider mesh of a hidden area reaches this high, so it holds whatever lies in the area.
constexpr float HiddenAreaTriggerHeight = 100;

// The pointer does not own the filter, which lives as long as its object does. Null in gives null
// out, so callers can pass Mesh() unchecked.
MeshFilter* FilterUnder(const Transform* object) {
    if (!object) return nullptr;
    return object->GetGameObject()->GetComponentInChildren<MeshFilter>(true).get();
}

// A scale of all zeros counts as not set and becomes 1; a scale with only some zeros is used as it
// is.
Vec3 ScaleOf(const Element& element) {
    const auto state = element.State();
    if (!state) return Vec3(1);
    const Vec3 scale(state->Scale().X, state->Scale().Y, state->Scale().Z);
    return scale == Vec3(0) ? Vec3(1) : scale;
}

// A copy of the mesh tree's objects, poses, meshes and materials: what draws it, nothing more.
// The copy may go under the source itself, as its last child: only the children the source
// had before are copied.
std::shared_ptr<GameObject> CopyMeshTree(const GameObject& source, GameObject* parent) {
    // Counted before the copy is created: if the copy goes under the source it becomes one more
    // child, and a loop over the live count would copy it into itself without end.
    const size_t children = source.ChildCount();
    auto copy = GameObject::Create(source.Name(), parent);
    copy->SetLayer(source.Layer());
    const auto& from = source.GetTransform();
    copy->GetTransform().SetLocalPose(from.LocalPosition(), from.LocalRotation(), from.LocalScale());
    if (auto filter = source.GetComponent<MeshFilter>())
        copy->AddComponent<MeshFilter>()->SetSharedMesh(filter->SharedMesh());
    if (auto renderer = source.GetComponent<MeshRenderer>())
        copy->AddComponent<MeshRenderer>()->SetSharedMaterials(renderer->SharedMaterials());
    for (size_t i = 0; i < children; ++i) CopyMeshTree(*source.GetChild(i), copy.get());
    copy->SetActive(source.ActiveSelf());
    return copy;
}

// A deck is card-like when its top element is a card; asking for it looks the deck up.
bool IsCardLike(Element& element, GameElementType type) {
    // The caller has to make sure of the manifest. The tests that only read it come first, so the
    // deck is looked up only when they have not settled the matter.
    const auto& manifest = *element.Manifest();
    if (type == GameElementType::Cards) return true;
    if (manifest.RandomElementInfo && manifest.RandomElementInfo->ElementsType == GameElementType::Cards) return true;
    if (type != GameElementType::Decks) return false;
    auto representative = element.RepresentativeElement();
    return representative && representative->Manifest() &&
           representative->Manifest()->ElementType == GameElementType::Cards;
}

}  // namespace

ElementView::ElementView() = default;
ElementView::~ElementView() = default;

// Has to run before UpdateMesh, which returns false without the element and uses the animation
// unchecked once it has a mesh.
ElementView* ElementView::Init(SceneElement& element) {
    _element = Handle<SceneElement>(element);
    _elementAnimation = std::make_unique<ElementStateSwitcher>();
    return this;
}

// The selection copy is a child of the container and goes with it, so only its handle and material
// are cleared here. The initial mesh scale is kept on purpose of the rebuild: UpdateMesh takes it
// once and applies it to every later mesh.
void ElementView::ResetBuild() {
    if (auto container = _meshContainer.Lock()) Scene::Current().DestroyImmediate(container->GetGameObject());
    _meshContainer = nullptr;
    _renderer = nullptr;
    _sharedMaterial.reset();
    _mesh = nullptr;
    _selectionMesh = nullptr;
    _selectionMaterial.reset();
}

// Returns false when the element, its manifest, the scene or the mesh factory is missing, or when
// no mesh could be made. The old mesh is already gone by then, so after a false result the element
// shows nothing.
bool ElementView::UpdateMesh() {
    ResetBuild();
    auto element = _element.Lock();
    auto domain = element ? element->DomainElement() : nullptr;
    IGameScene* scene = element ? element->GameScene() : nullptr;
    if (!domain || !scene || !domain->Manifest() || !scene->MeshFactory()) return false;
    GameObject& object = *element->GetGameObject();

    // Defaults for kinds whose mesh brings no bounds. They are set before BuildMesh because it may
    // write the bounds itself, for a random element with a bounding box.
    _bounds = Vec3(1);
    _boundCenter = Vec3(0);
    BuildResult built = BuildMesh(*element, ScaleOf(*domain));
    auto& mesh = built.Mesh;
    if (!mesh) {
        Log::Warn(Format("Could not find mesh for element '{0}'", object.Name()));
        return false;
    }
    // Measured before the mesh goes under the element, so the element's own position and scale do
    // not enter into the bounds.
    if (auto renderer = mesh->GetComponentInChildren<MeshRenderer>()) {
        const cv::Bounds bounds = renderer->WorldBounds();
        if (built.BoundsFromRenderer) {
            _bounds = bounds.Size();
            _boundCenter = bounds.Center;
        }
        // Kept as the colour that ResetColor returns to.
        _mainColor = renderer->GetMaterial()->Color();
        // The state records no absent position: one at the origin counts as none.
        if (built.FixPosition && domain->State() && domain->State()->Position() == Vector3()) {
            // Placed at the table's centre with its bottom on the table.
            const float y = object.GetTransform().Position().y;
            // With the object at height 0 and the mesh's lowest point at -0.5, the state gets a
            // height of 0.5. Only the domain state is written here, not the object's transform.
            domain->State()->SetPosition(Vector3(0, y - bounds.Min().y, 0));
        }
    }

    mesh->SetParent(&object, false);
    // Position and rotation are reset but the scale is kept, since BuildMesh may have put the
    // element's size into it.
    mesh->GetTransform().SetLocalPose(Vec3(0), Quat(1, 0, 0, 0), mesh->GetTransform().LocalScale());
    // Done before the selection copy exists, so the renderer found is the mesh's own and not the
    // copy's.
    SetMeshContainer(&mesh->GetTransform());

    // The copy lies on the mesh exactly, so its rim goes round what the element shows: it is
    // a child of the mesh, and so takes the mesh's own scale once, from there.
    auto selection = CopyMeshTree(*mesh, mesh.get());
    selection->GetTransform().SetLocalPose(Vec3(0), Quat(1, 0, 0, 0), Vec3(1));
    // Every part of the copy draws the one rim material, once, so the selection view's colour
    // and width reach all of them.
    if (const Material* material = MaterialTemplates::Find(MaterialTemplates::SelectionMaterialPath)) {
        auto rim = std::make_shared<Material>(*material);
        for (const auto& renderer : selection->GetComponentsInChildren<MeshRenderer>(true)) {
            // The slots hold the materials taken over from the mesh and are emptied first, so that
            // none of them is drawn beside the rim.
            renderer->SetSharedMaterials({});
            renderer->SetMaterial(rim);
        }
    }
    SetSelectionMesh(&selection->GetTransform());

    if (auto* body = element->Body()) body->WakeUp();
    // Reads the bounds, the container and the mesh transform, so it can only run once all three
    // are set.
    InitCollider();

    // The effective kind decides, so a random element that stands for a card gets the card's
    // trigger.
    const GameElementType type = domain->GetElementType();
    if (type == GameElementType::Cards || type == GameElementType::Tiles) AddCardTrigger(object);
    else if (type == GameElementType::VerticalTokens) AddVerticalMesh(object);
    else if (type == GameElementType::HiddenAreas) AddHiddenAreaTrigger(object);

    _elementAnimation->InitAnimation(Mesh(), SelectionMesh());
    _elementAnimation->SwitchState(ElementAnimationState::Default);
    // Shown only while the element is selected (by its selection view).
    selection->SetActive(false);

    element->SyncFace();

    const Vec3 scale = ScaleOf(*domain);
    auto& container = mesh->GetTransform();
    // Taken from the first mesh only. Later builds put this same scale back on their own
    // container, so it does not drift from one rebuild to the next.
    if (!_initialMeshScale) _initialMeshScale = container.LocalScale();
    const auto representation = domain->Manifest()->Representation;
    // Prefabs and models are not given the state's scale when their mesh is built, unlike flat
    // elements, so the element object takes it here.
    if (representation == RepresentationType::Prefab || representation == RepresentationType::TexturedPrefab ||
        representation == RepresentationType::ModelReconstruction) {
        auto halfHeight = [this] { return Renderer() ? Renderer()->WorldBounds().Extents.y : 0.0f; };
        // Read before the scale changes, as the lambda measures the renderer anew on each call and
        // gives 0 without one.
        const float before = halfHeight();
        object.GetTransform().SetLocalScale(scale);
        container.SetLocalScale(*_initialMeshScale);
        UpdateCollider();
        const float after = halfHeight();
        object.GetTransform().SetLocalPosition(object.GetTransform().LocalPosition() +
                                               Vec3(0, (after - before) / 2, 0));
    }
    // A state scale of (2, 3, 1) becomes (2, 1, 3) on the object, so a board's thickness is never
    // scaled.
    if (domain->Manifest()->ElementType == GameElementType::Boards) {
        // The state's y scales a board's depth.
        object.GetTransform().SetLocalScale(Vec3(scale.x, 1, scale.y));
        container.SetLocalScale(Vec3(1));
        // The collider was placed for the old scale and has to follow the mesh again.
        UpdateCollider();
    }
    SetColor(_mainColor);
    return true;
}

// Makes the mesh for the effective kind and tells UpdateMesh how to treat its bounds and position.
// An empty result means that there is nothing to draw, and UpdateMesh then stops.
ElementView::BuildResult ElementView::BuildMesh(SceneElement& element, const Vec3& scale) {
    const auto domain = element.DomainElement();
    const ManifestInfo& manifest = *domain->Manifest();
    ElementMeshFactory& factory = *element.GameScene()->MeshFactory();
    // The manifest still says RandomElement while the switch works on the kind it stands for, so a
    // random game piece is in the GamePieces case with this flag set.
    const bool random = manifest.ElementType == GameElementType::RandomElement;
    switch (domain->GetElementType()) {
        case GameElementType::Boards:
            return {factory.CreateGameboardMesh(*domain, Vec3(1))};
        case GameElementType::GamePieces:
            if (manifest.Representation == RepresentationType::ModelReconstruction) {
                auto mesh = factory.CreateSingleMeshFromObj(manifest);
                auto renderer = mesh ? mesh->GetComponentInChildren<MeshRenderer>() : nullptr;
                if (renderer && random) {
                    auto* resources = element.GameScene()->ResourceManager();
                    auto texture = resources ? resources->Storage().Get<Texture2D>(RandomElementTexture) : nullptr;
                    // Without the texture the model keeps its own material, and the normal map is
                    // not looked up at all.
                    if (texture) {
                        auto normalMap = resources->Storage().Get<Texture2D>(RandomElementNormalMap);
                        std::shared_ptr<Material> material = renderer->SharedMaterial();
                        // A model may come without a material, so one is made to carry the
                        // textures.
                        if (!material) {
                            material = std::make_shared<Material>("Diffuse");
                            renderer->SetSharedMaterials({material});
                        }
                        material->SetMainTexture(texture);
                        if (normalMap) material->SetTexture(MaterialTemplates::BumpMapProperty, normalMap);
                    }
                }
                return {std::move(mesh), true, true};
            }
            // A game piece that is not a reconstructed model comes from a prefab, just like bags
            // and dice.
            [[fallthrough]];
        case GameElementType::Bags:
        case GameElementType::Dice: {
            auto mesh = factory.CreateMeshFromPrefab(manifest);
            const bool textured = manifest.Representation == RepresentationType::Prefab ||
                                  manifest.Representation == RepresentationType::TexturedPrefab;
            if (random && textured && manifest.BoundingBox) {
                // Drawn from the description's size, whatever the template's own.
                const Vector3& box = *manifest.BoundingBox;
                // The box's Z is the thickness and becomes the height: a box of {2, 3, 0.5} gives
                // (2, 0.5, 3). With both flags false, UpdateMesh keeps these bounds and leaves the
                // position alone.
                _bounds = Vec3(box.X, box.Z, box.Y);
                mesh->GetTransform().SetLocalScale(_bounds);
                return {std::move(mesh), false, false};
            }
            return {std::move(mesh), true, true};
        }
        case GameElementType::Cards:
        case GameElementType::Tiles:
        case GameElementType::Tokens:
        case GameElementType::VerticalTokens:
        case GameElementType::Musicboxes:
        case GameElementType::Counters:
        case GameElementType::HiddenAreas:
            return {factory.CreateSingleElementMesh(manifest, scale)};
        case GameElementType::Decks: {
            auto deck = std::dynamic_pointer_cast<Deck>(domain);
            if (!deck || !deck->DeckState()) return {};
            auto top = deck->RepresentativeElement();
            // More than one element is drawn as a stack. A single one is drawn as that element
            // alone, if it is flat, and an empty deck gives no mesh.
            if (deck->Count() > 1 && top) {
                auto info = factory.CreateDeckMesh(deck.get(), top.get(), scale);
                return {info ? info->Mesh : nullptr};
            }
            if (deck->Count() == 1 && top && top->Manifest() &&
                top->Manifest()->Representation == RepresentationType::FlatReconstruction)
                return {factory.CreateSingleElementMesh(*top->Manifest(), scale)};
            return {};
        }
        case GameElementType::PictureCounters:
            return {factory.CreatePictureCounterMesh(*domain)};
        default:
            Log::Debug("Can`t create mesh for the object: " + element.GetGameObject()->Name());
            return {};
    }
}

// Everything derived from the container is cleared first, so a null container, or one without a
// renderer, leaves no handle to an earlier mesh.
void ElementView::SetMeshContainer(Transform* container) {
    _meshContainer = container ? Handle<Transform>(*container) : nullptr;
    _renderer = nullptr;
    _sharedMaterial.reset();
    _mesh = nullptr;
    if (!container) return;
    auto renderer = container->GetGameObject()->GetComponentInChildren<MeshRenderer>();
    _renderer = renderer;
    if (renderer) _sharedMaterial = renderer->SharedMaterial();
    auto element = _element.Lock();
    auto domain = element ? element->DomainElement() : nullptr;
    // A bag's mesh is the container's first child, whichever part has the renderer. For the other
    // kinds it is the object that carries the first renderer found.
    if (Element::GetElementType(domain.get()) == GameElementType::Bags) {
        if (container->GetGameObject()->ChildCount() > 0)
            _mesh = Handle<Transform>(container->GetGameObject()->GetChild(0)->GetTransform());
    } else if (renderer) {
        _mesh = Handle<Transform>(renderer->GetTransform());
    }
}

void ElementView::SetSelectionMesh(Transform* selectionMesh) {
    _selectionMesh = selectionMesh ? Handle<Transform>(*selectionMesh) : nullptr;
    _selectionMaterial.reset();
    if (!selectionMesh) return;
    // One material is enough to keep: UpdateMesh gives all parts of the copy the same rim.
    if (auto renderer = selectionMesh->GetGameObject()->GetComponentInChildren<MeshRenderer>(true))
        _selectionMaterial = renderer->GetMaterial();
}

// Makes the collider on the input receiver's object in one of three ways: a copy of one that came
// with the mesh, a box from the bounds, or a mesh collider. It returns without changes when the
// manifest, the container or the receiver is missing.
void ElementView::InitCollider() {
    auto element = _element.Lock();
    auto domain = element ? element->DomainElement() : nullptr;
    auto container = _meshContainer.Lock();
    GameObject* colliderObject = GetColliderContainer();
    if (!domain || !domain->Manifest() || !container || !colliderObject) return;
    const ManifestInfo& manifest = *domain->Manifest();

    // The collider of the build before is destroyed at once, not left beside the new one, and the
    // handle stays null until one of the ways below sets it.
    if (auto old = colliderObject->GetComponent<cv::Collider>()) Scene::Current().DestroyImmediate(old.get());
    _collider = nullptr;

    const GameElementType effective = domain->GetElementType();
    auto found = container->GetGameObject()->GetComponentsInChildren<cv::Collider>(true);
    // Colliders that came with the mesh win over everything computed here. Only the first is
    // copied to the receiver's object, and only if it is a box or a mesh collider.
    if (!found.empty()) {
        std::shared_ptr<cv::Collider> made;
        if (auto box = std::dynamic_pointer_cast<BoxCollider>(found.front())) {
            auto copy = colliderObject->AddComponent<BoxCollider>();
            EngineExtensions::GetCopyOf(*copy, *box);
            made = copy;
        } else if (auto source = std::dynamic_pointer_cast<MeshCollider>(found.front())) {
            auto copy = colliderObject->AddComponent<MeshCollider>();
            copy->SetSharedMesh(source->SharedMesh());
            // A convex hull would fill in the hollows of a shape, so game tables keep their exact
            // one.
            copy->SetConvex(effective != GameElementType::GameTables);
            copy->SetIsTrigger(source->IsTrigger());
            made = copy;
        }
        if (made) {
            const Transform& from = found.front()->GetTransform();
            colliderObject->GetTransform().SetLocalPose(from.LocalPosition(), from.LocalRotation(), from.LocalScale());
            _collider = made;
        }
        // Tells the sync methods to keep away: the copied pose is the collider's own and must not
        // be replaced by the mesh's.
        _customCollider = true;
        // The originals go last, since their shape and pose are read above. The input receiver's
        // object is then the one that carries the collider.
        for (const auto& collider : found) Scene::Current().DestroyImmediate(collider.get());
        return;
    }

    _customCollider = false;
    const GameElementType type = manifest.ElementType;
    const bool cardLike = IsCardLike(*domain, type);
    // Flat decks, card-like elements and hidden areas need only a box. The manifest's kind decides
    // here, and IsCardLike brings in random elements that stand for cards.
    if (manifest.Representation == RepresentationType::FlatReconstruction &&
        (type == GameElementType::Decks || cardLike || type == GameElementType::HiddenAreas)) {
        auto box = colliderObject->AddComponent<BoxCollider>();
        // The gap is added to the height only, and only for card-like elements.
        box->SetSize(_bounds + Vec3(0, cardLike ? SceneConfig::COLLIDER_BOUNDS_GAP : 0, 0));
        box->SetCenter(_boundCenter);
        _collider = box;
        return;
    }

    auto collider = colliderObject->AddComponent<MeshCollider>();
    // Stored before a shape is known, so an element whose mesh has no filter still has its
    // collider, only without a shape.
    _collider = collider;
    MeshFilter* filter = FilterUnder(Mesh());
    if (!filter) return;
    // A large thin element (a board) gets a thicker collider, so falling pieces cannot pass it.
    float gap = 0.1f;
    // A board of 120 by 80 and 0.02 thick gets a gap of 0.02 + 0.2 = 0.22; one of 50 by 50 stays
    // at 0.1.
    if (const auto& box = manifest.BoundingBox; box && (box->X > 100 || box->Y > 100) && box->Z < 0.05f)
        gap = box->Z + 0.2f;
    // The two shapes are lambdas because they cost a mesh conversion and each branch below needs
    // only some of them.
    auto colliderMesh = [&]() -> std::shared_ptr<const ColliderMesh> {
        auto mesh = element->GameScene()->MeshFactory()->CreateColliderMesh(*domain, Vec3(0, gap, 0));
        return mesh ? ColliderBuilder::ShapeOf(*mesh) : nullptr;
    };
    const auto filterShape = [&] {
        return filter->SharedMesh() ? ColliderBuilder::ShapeOf(*filter->SharedMesh()) : nullptr;
    };
    if (!manifest.AdvancedCollider.empty()) {
        // The parts described in the manifest are added to the same object first, and the main
        // collider then gets its shape: a reconstructed model takes the drawn mesh, the others the
        // factory's collider mesh if there is one.
        ReadCompoundCollider(*colliderObject);
        SyncColliderToMesh(collider.get());
        if (manifest.Representation == RepresentationType::ModelReconstruction) collider->SetSharedMesh(filterShape());
        else if (auto shape = colliderMesh()) collider->SetSharedMesh(std::move(shape));
        return;
    }
    // The drawn mesh gives the shape first. A board then swaps it for the thicker one and keeps
    // the drawn shape if the factory makes none.
    collider->SetSharedMesh(filterShape());
    SyncColliderToMesh(collider.get());
    if (type == GameElementType::Boards)
        if (auto shape = colliderMesh()) collider->SetSharedMesh(std::move(shape));
    collider->SetConvex(true);
}

// The receiver is handed on as a shared pointer, so it is fetched from the receiver itself; an
// element without one passes null.
void ElementView::ReadCompoundCollider(GameObject& colliderObject) {
    auto element = _element.Lock();
    if (!element || !element->DomainElement() || !element->DomainElement()->Manifest()) return;
    auto* receiver = element->InputReciever();
    ColliderBuilder::ReadCollider(
        *element->DomainElement()->Manifest(), colliderObject,
        receiver ? std::static_pointer_cast<InputReciever>(receiver->shared_from_this()) : nullptr);
}

void ElementView::RemoveTrigger() {
    // The detector's whole object is destroyed, so the trigger's collider and body go with it.
    if (auto detector = _collisionDetector.Lock()) Scene::Current().DestroyImmediate(detector->GetGameObject());
    _collisionDetector = nullptr;
}

void ElementView::AddCardTrigger(GameObject& elementObject) {
    // A rebuild replaces the trigger of the build before.
    RemoveTrigger();
    // The trigger is an object of its own, so its trigger flag and kinematic body leave the
    // element's collider and body as they are.
    auto trigger = GameObject::Create("trigger", &elementObject);
    auto box = trigger->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vec3(_bounds.x * CardTriggerGrowth, CardTriggerHeight, _bounds.z * CardTriggerGrowth));
    auto body = trigger->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto detector = trigger->AddComponent<CollisionDetectorScript>();
    // Called after the box was added, because it switches that collider off as well as the script.
    // The trigger then does nothing until the detector is enabled.
    detector->Disable();
    _collisionDetector = detector;
}

void ElementView::AddHiddenAreaTrigger(GameObject& elementObject) {
    RemoveTrigger();
    auto element = _element.Lock();
    auto trigger = GameObject::Create("trigger", &elementObject);
    auto collider = trigger->AddComponent<MeshCollider>();
    // The trigger follows the area's real outline, not its bounding box. If no mesh is made, the
    // collider stays without a shape.
    if (auto mesh = element->GameScene()->MeshFactory()->CreateColliderMesh(*element->DomainElement(),
                                                                            Vec3(0, HiddenAreaTriggerHeight, 0)))
        collider->SetSharedMesh(ColliderBuilder::ShapeOf(*mesh));
    collider->SetConvex(true);
    collider->SetIsTrigger(true);
    auto body = trigger->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    if (MeshFilter* filter = FilterUnder(Mesh())) {
        const Transform& from = filter->GetTransform();
        const Transform* parent =
            from.GetGameObject()->Parent() ? &from.GetGameObject()->Parent()->GetTransform() : nullptr;
        // The trigger hangs under the element, not under the mesh, so the drawn mesh's pose has to
        // be copied over.
        trigger->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
        // Scales multiply: a filter at 2 under a parent at 1.5 gives 3. Objects further up are not
        // counted.
        trigger->GetTransform().SetLocalScale(from.LocalScale() * (parent ? parent->LocalScale() : Vec3(1)));
    }
    _collisionDetector = trigger->AddComponent<HiddenAreaCollisionDetectorScript>();
}

void ElementView::AddVerticalMesh(GameObject& elementObject) {
    auto element = _element.Lock();
    auto upright = element->GameScene()->MeshFactory()->CreateVerticalTokenMesh(*element->DomainElement()->Manifest());
    if (upright) {
        upright->SetParent(&elementObject, false);
        _verticalMesh = Handle<Transform>(upright->GetTransform());
    }
    // Without a second receiver the upright mesh is shown but gets no collider.
    GameObject* colliderObject = GetVerticalColliderContainer();
    if (!colliderObject) return;
    if (auto old = colliderObject->GetComponent<cv::Collider>()) Scene::Current().DestroyImmediate(old.get());
    auto collider = colliderObject->AddComponent<MeshCollider>();
    // Finds the mesh stored just above, so this has to come after it.
    MeshFilter* filter = FilterUnder(VerticalMesh());
    if (!filter) return;
    collider->SetConvex(true);
    if (filter->SharedMesh()) collider->SetSharedMesh(ColliderBuilder::ShapeOf(*filter->SharedMesh()));
    // This also moves the receiver's object under the upright mesh, so from here on the collider
    // follows it.
    SyncVerticalColliderToMesh(collider.get());
    _verticalCollider = collider;
    // The flat collider is the active one after a build; the upright one waits until it is
    // switched on.
    collider->SetEnabled(false);
}

void ElementView::UpdateCollider() {
    // Only a mesh collider is lined up with the mesh; a box keeps its size and place. Physics is
    // reset in either case.
    if (auto* collider = Collider(); dynamic_cast<MeshCollider*>(collider)) SyncColliderToMesh(collider);
    if (auto* element = Owner()) element->ResetPhysics();
}

void ElementView::SyncColliderToMesh(const cv::Collider* collider) {
    if (collider && !_customCollider) SyncTransformToMesh(collider->GetTransform());
}

void ElementView::SyncTransformToMesh(Transform& transform) {
    // The collider's parent is moved, not the collider itself, so all receivers under that root go
    // along and keep their own local pose.
    GameObject* root = transform.GetGameObject()->Parent();
    MeshFilter* filter = FilterUnder(Mesh());
    if (!root || !filter) return;
    const Transform& from = filter->GetTransform();
    GameObject* filterParent = from.GetGameObject()->Parent();
    Transform& target = root->GetTransform();
    target.SetPositionAndRotation(from.Position(), from.Rotation());
    // The root is not a child of the mesh, so the scales of the filter and its parent are
    // multiplied to match what is drawn.
    target.SetLocalScale(from.LocalScale() * (filterParent ? filterParent->GetTransform().LocalScale() : Vec3(1)));
}

void ElementView::SyncVerticalColliderToMesh(const cv::Collider* collider) {
    MeshFilter* filter = FilterUnder(VerticalMesh());
    if (!collider || _customCollider || !filter) return;
    GameObject* filterParent = filter->GetGameObject()->Parent();
    if (!filterParent) return;
    GameObject& object = *collider->GetGameObject();
    // Under the filter's parent both objects share one frame, so the filter's local position and
    // scale can be copied directly.
    object.SetParent(filterParent, true);
    const Transform& from = filter->GetTransform();
    // The rotation comes from the filter's parent, not from the filter itself.
    object.GetTransform().SetRotation(filterParent->GetTransform().Rotation());
    object.GetTransform().SetLocalPosition(from.LocalPosition());
    object.GetTransform().SetLocalScale(from.LocalScale());
    // Moved under the filter with its world pose kept, so the collider stays where it was just put
    // and then follows the mesh.
    object.SetParent(filter->GetGameObject(), true);
}

// Colliders live on the receiver's object, so a hit leads straight to the receiver and through it
// to the element.
GameObject* ElementView::GetColliderContainer() const {
    auto element = _element.Lock();
    auto* receiver = element ? element->InputReciever() : nullptr;
    return receiver ? receiver->GetGameObject() : nullptr;
}

GameObject* ElementView::GetVerticalColliderContainer() const {
    auto element = _element.Lock();
    auto* receiver = element ? element->VerticalInputReciever() : nullptr;
    return receiver ? receiver->GetGameObject() : nullptr;
}

void ElementView::SetColor(const Vec4& color) {
    if (auto* renderer = Renderer()) renderer->GetMaterial()->SetColor(color);
}

void ElementView::ResetColor() { SetColor(_mainColor); }

void ElementView::ShiftColor(const ShiftColorAction& shifter) {
    auto* renderer = Renderer();
    // The shared material is checked first, because the call below dereferences the renderer's
    // material.
    if (!renderer || !renderer->SharedMaterial() || !shifter) return;
    cv::ShiftColor(*renderer->GetMaterial(), shifter);
}

// The tween is returned without being started, so a caller can add handlers before it plays. Null
// means there is no mesh to shake.
std::shared_ptr<Tween> ElementView::StartShake(float duration, float strength) {
    // The running shake ends at its rest scale first, so shakes never add up (ending a shuffle
    // rebuilds the mesh, so the container is read only afterwards).
    if (auto running = std::move(_tween); running && running->IsRunning()) running->Complete();
    auto* container = MeshContainer();
    if (!container) return nullptr;
    // The view keeps the tween so that the next shake can end this one. The old one was moved out
    // above, so without a container none is kept.
    _tween = Tween::Create(duration);
    _tween->Add(
        std::make_shared<ShakeTweenProperty>(*container, ShakeTweenProperty::Channel::LocalScale, Vec3(strength)));
    return _tween;
}

void ElementView::AnimateTake() {
    if (auto shake = StartShake(TakeShakeDuration, TakeShakeStrength)) shake->Play();
}

void ElementView::AnimateShuffle() {
    auto shake = StartShake(ShuffleShakeDuration, ShuffleShakeStrength);
    if (!shake) return;
    // The rebuild waits for the end of the shake because it destroys the container being shaken.
    // The handler holds a handle to the element and not this view, so it does nothing if the
    // element is gone by then.
    shake->AddOnCompleteHandler([element = _element](Tween&) {
        if (auto live = element.Lock()) live->UpdateMesh();
    });
    // Started only after the handler is in place, so the end of the shake cannot be missed.
    shake->Play();
}

}  // namespace cv
