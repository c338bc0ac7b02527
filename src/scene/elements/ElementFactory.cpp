/*
 * Builds scene objects from a domain element's manifest and tracks loading placeholders by id.
 * CreateElement picks one of two routes, BuildUser for flat elements and decks and BuildLibrary
 * for prefabs and models; both choose a list of parts and a face table and hand them to AddCommon,
 * which makes the object, its receivers and its body. Init has to run before placeholders can be
 * made, since it fetches their template. Element objects are returned to the caller and not kept
 * here, while placeholders stay in the map until they are updated or removed.
 */
#include "scene/elements/ElementFactory.h"

#include <cmath>
#include <exception>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "core/input/InputReciever.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Templates.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "scene/elements/CounterView.h"
#include "scene/elements/CounterWidget.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/PictureCounterView.h"
#include "scene/elements/PlaceholderView.h"
#include "scene/elements/SceneCard.h"
#include "scene/elements/SceneCounter.h"
#include "scene/elements/SceneDice.h"
#include "scene/elements/SceneElement.h"
#include "scene/elements/ScenePictureCounter.h"
#include "scene/elements/SceneTile.h"
#include "scene/elements/SceneVerticalToken.h"
#include "scene/elements/VerticalTokenScript.h"
#include "scene/view/BagHighlightView.h"
#include "scene/view/BagHoverView.h"
#include "scene/view/BagSelectionView.h"
#include "scene/view/ElementHighlightView.h"
#include "scene/view/ElementHoverView.h"
#include "scene/view/ElementSelectionView.h"
#include "scene/view/HiddenAreaHoverView.h"
#include "scene/view/HiddenAreaSelectionView.h"
#include "service/records/ElementKindRecords.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {
using Part = ElementFactory::Part;

// The three visual components every kind but the bag starts with.
std::vector<Part> WithViews(std::initializer_list<Part> rest) {
    // The kind's own parts are appended, so the three views are on the object before its scene
    // element is added.
    std::vector<Part> parts{Part::HoverView, Part::SelectionView, Part::HighlightView};
    parts.insert(parts.end(), rest);
    return parts;
}

// The switch has no default: a new Part adds nothing to the object until it gets a case here.
void AddPart(GameObject& object, Part part) {
    switch (part) {
        case Part::HoverView: object.AddComponent<ElementHoverView>(); break;
        case Part::SelectionView: object.AddComponent<ElementSelectionView>(); break;
        case Part::HighlightView: object.AddComponent<ElementHighlightView>(); break;
        case Part::ElementView: object.AddComponent<ElementView>(); break;
        case Part::CounterView: object.AddComponent<CounterView>(); break;
        case Part::PictureCounterView: object.AddComponent<PictureCounterView>(); break;
        case Part::BagHighlightView: object.AddComponent<BagHighlightView>(); break;
        case Part::BagSelectionView: object.AddComponent<BagSelectionView>(); break;
        case Part::BagHoverView: object.AddComponent<BagHoverView>(); break;
        case Part::HiddenAreaSelectionView: object.AddComponent<HiddenAreaSelectionView>(); break;
        case Part::HiddenAreaHoverView: object.AddComponent<HiddenAreaHoverView>(); break;
        case Part::SceneElement: object.AddComponent<SceneElement>(); break;
        case Part::SceneCard: object.AddComponent<SceneCard>(); break;
        case Part::SceneTile: object.AddComponent<SceneTile>(); break;
        case Part::SceneVerticalToken: object.AddComponent<SceneVerticalToken>(); break;
        case Part::SceneCounter: object.AddComponent<SceneCounter>(); break;
        case Part::ScenePictureCounter: object.AddComponent<ScenePictureCounter>(); break;
        case Part::SceneDice: object.AddComponent<SceneDice>(); break;
    }
}

// The receiver gets a child object of its own because the element's view later puts the collider
// on that same object. The owner is set here, so the receiver can name its scene element from the
// start.
std::shared_ptr<InputReciever> AddReceiver(GameObject& parent, const char* name, const std::shared_ptr<SceneElement>& owner) {
    auto object = GameObject::Create(name, &parent);
    object->SetLayer(Layers::Scene);
    auto receiver = object->AddComponent<InputReciever>();
    receiver->SetRecieverType(InputRecieverType::SceneObject);
    receiver->SetSceneObject(owner);
    return receiver;
}
}  // namespace

// A table has one rotation per face, from four entries for D4 to twenty for D20, and a face is
// known only by its position in the table, so the order of entries matters. The two D6 tables hold
// the same six rotations in a different order: {0, 0, 0} is at index 4 in the first and at index 0
// in the second.
ElementFactory::ElementFactory()
    : FLAT_FACES{{0, 0, 180}, {0, 0, 0}},
      SINGLE_FACE{{0, 0, 0}},
      MEEPLE_FACE{{0, 0, 0}, {90, 0, 0}},
      FLAT_PIECE_FACE{{0, 0, 0}, {180, 0, 0}},
      VERTICAL_FACE{{270, 180, 0}, {180, 180, 0}},
      DICE_D6_FACE{{-90, 0, 0}, {180, 0, 0}, {0, 0, -90}, {0, 0, 90}, {0, 0, 0}, {90, 0, 0}},
      DICE_D6_V2_FACE{{0, 0, 0}, {0, 0, -90}, {90, 0, 0}, {-90, 0, 0}, {0, 0, 90}, {180, 0, 0}},
      DICE_D4_FACE{{71, -180, -180},
                   {-28.10001f, 5.600005f, 111.7999f},
                   {-28.35818f, -46.73486f, -111.8421f},
                   {0.03986854f, -148.8913f, 0.6585572f}},
      DICE_D8_FACE{{0, 0, 0},
                   {28.85107f, -16.12506f, 112.2348f},
                   {69.48103f, -66.06305f, -1.134521f},
                   {-28.62726f, 157.4067f, 67.45394f},
                   {27.83652f, -102.9744f, -113.3482f},
                   {-70.73676f, -0.9688721f, -179.1612f},
                   {-27.20691f, -46.31238f, -66.95734f},
                   {-0.3927307f, 177.9151f, 179.3595f}},
      DICE_D10_FACE{{-36.34369f, 28.93839f, 43.50286f},
                    {41.36957f, 9.897763f, 85.21941f},
                    {-82.27432f, -7.239471f, 128.6005f},
                    {2.336629f, -63.29742f, 178.6922f},
                    {-1.122925f, -55.48206f, -54.52521f},
                    {4.010601f, -7.114197f, 126.4312f},
                    {0, 0, 0},
                    {84.7185f, -66.7959f, -51.43768f},
                    {-39.46478f, -89.63455f, -96.27505f},
                    {37.82765f, -93.99286f, -139.3848f}},
      DICE_D12_FACE{{0, 0, 0},
                    {46.83204f, -161.2432f, -49.79938f},
                    {46.5661f, -102.2574f, 49.15794f},
                    {-14.64835f, -49.97043f, -61.98154f},
                    {-15.06512f, -96.1676f, 61.92799f},
                    {-63.33075f, -1.285339f, 0.7761796f},
                    {63.3298f, 178.6547f, 177.8626f},
                    {15.63914f, 142.1967f, -118.5993f},
                    {16.85635f, -58.31006f, 117.7632f},
                    {-46.78317f, 169.1921f, -130.5723f},
                    {-46.0191f, -118.5595f, 130.2093f},
                    {-0.000005009f, 180, 180}},
      DICE_D20_FACE{{0, 0, 0},
                    {-19.285f, -69.23166f, -142.3633f},
                    {-7.094482f, 58.79513f, 69.99126f},
                    {47.91512f, -80.1535f, -120.9524f},
                    {-7.79245f, -3.803894f, -70.29044f},
                    {49.06192f, 27.15672f, 119.7349f},
                    {-41.98254f, -0.6263428f, 0.8039511f},
                    {-19.50345f, -51.58405f, 142.6891f},
                    {60.66942f, 85.88306f, 47.05895f},
                    {-61.29645f, -62.55057f, 132.6274f},
                    {61.35284f, -28.68597f, -46.60406f},
                    {-60.8566f, -169.0495f, -134.0421f},
                    {19.12944f, -16.53357f, -37.77686f},
                    {41.98233f, 179.3806f, 179.4796f},
                    {-48.03006f, 156.5199f, -59.92911f},
                    {7.401305f, 6.779834f, 109.0037f},
                    {-48.21539f, 46.92973f, 59.02452f},
                    {7.239586f, -48.75214f, -109.6889f},
                    {19.11894f, 80.31233f, 37.32542f},
                    {0.2493559f, -78.81769f, -179.8375f}} {}

// The result refers to a member of this factory, so it is valid only as long as the factory lives.
const ElementFactory::FaceTable& ElementFactory::DiceFaces(DiceType type) const {
    switch (type) {
        case DiceType::D4: return DICE_D4_FACE;
        case DiceType::D6: return DICE_D6_V2_FACE;
        case DiceType::D8: return DICE_D8_FACE;
        case DiceType::D10: return DICE_D10_FACE;
        case DiceType::D12: return DICE_D12_FACE;
        case DiceType::D20: return DICE_D20_FACE;
        default: return DICE_D6_FACE;
    }
}

void ElementFactory::Init() {
    const ObjectTemplate* found = Templates::Get(PlaceholderPath);
    // The factory keeps its own copy, so placeholders do not depend on the registry's pointer
    // later. With no template found the optional is empty, and CreatePlaceholder returns null
    // until another Init finds one.
    _placeholderTemplate = found ? std::optional<ObjectTemplate>(*found) : std::nullopt;
    _placeholders.clear();
}

std::shared_ptr<PlaceholderView> ElementFactory::CreatePlaceholder(int32_t elementId) {
    if (!_placeholderTemplate) return nullptr;
    auto object = Templates::Instantiate(*_placeholderTemplate);
    auto view = object ? object->GetComponent<PlaceholderView>() : nullptr;
    if (!view) return nullptr;
    // Reached only with a view in hand, so the map never gets a null entry from here. A second
    // call for the same id replaces the entry of the first.
    _placeholders[elementId] = view;
    return view;
}

// Hands the placeholder over to the caller: its entry leaves the map, so a later RemovePlaceholder
// with the same id finds nothing and leaves the view alone. One is created first when none was
// waiting under the element's temporary id.
std::shared_ptr<PlaceholderView> ElementFactory::UpdatePlaceholder(const std::shared_ptr<Element>& element) {
    if (!element) return nullptr;
    const int32_t key = element->TemporarlyId();
    if (!_placeholders.contains(key)) CreatePlaceholder(key);
    // Creation can fail without a template, so the map is searched again rather than the entry
    // being assumed.
    auto found = _placeholders.find(key);
    if (found == _placeholders.end()) return nullptr;
    auto view = found->second;
    _placeholders.erase(found);
    // The view may have been destroyed elsewhere while it waited. Its entry is gone by now, so the
    // next call for this id makes a new one.
    if (!view || view->IsDestroyed()) return nullptr;
    const auto& manifest = element->Manifest();
    const Vector3 box = manifest && manifest->BoundingBox ? *manifest->BoundingBox : Vector3{2, 2, 0.1f};
    // The manifest's Z is the thickness and goes in as the height: an element without a bounding
    // box, taken as {2, 2, 0.1}, is sized (2, 0.1, 2).
    view->SetSize(box.X, box.Z, box.Y);
    // Without a state the placeholder keeps the pose it was created with.
    if (auto state = element->State()) {
        Transform& transform = view->GetTransform();
        transform.SetPosition(Vec3(state->Position().X, state->Position().Y, state->Position().Z));
        transform.SetEulerAngles(Vec3(state->Rotation().X, state->Rotation().Y, state->Rotation().Z));
    }
    return view;
}

void ElementFactory::RemovePlaceholder(int64_t elementId) {
    // The map's keys are 32 bits wide, so the id is narrowed before the lookup. An unknown id is
    // ignored.
    auto found = _placeholders.find(static_cast<int32_t>(elementId));
    if (found == _placeholders.end()) return;
    auto view = found->second;
    // The entry goes before Dispose runs, so nothing called from there can still find the view in
    // the map.
    _placeholders.erase(found);
    if (view && !view->IsDestroyed()) view->Dispose();
}

// Picks the route by representation and by the manifest's kind. The order of the tests matters: a
// flat board also satisfies the second test, so it has to be caught first to get the single face.
// A null result means that no object was made for this element.
std::shared_ptr<GameObject> ElementFactory::CreateElement(const std::shared_ptr<Element>& element) {
    if (!element || !element->Manifest()) return nullptr;
    const ManifestInfo& manifest = *element->Manifest();
    const RepresentationType r = manifest.Representation;
    const GameElementType t = manifest.ElementType;
    if (r == RepresentationType::FlatReconstruction && t == GameElementType::Boards)
        return AddCommon(element, WithViews({Part::ElementView, Part::SceneElement}), SINGLE_FACE, t)
            ->GetGameObject()->shared_from_this();
    // A deck takes this route whatever its representation. The kind is then asked of the element
    // itself, since a random element stands for another kind than the one its manifest names.
    if (r == RepresentationType::FlatReconstruction || t == GameElementType::Decks) {
        GameElementType effective;
        try {
            // The try covers only this lookup; an exception thrown while the object is built still
            // reaches the caller.
            effective = element->GetElementType();
        } catch (const std::exception&) {
            // A random element without its record: not buildable, and the caller says so.
            return nullptr;
        }
        return BuildUser(element, effective);
    }
    if (r == RepresentationType::Prefab || r == RepresentationType::TexturedPrefab ||
        r == RepresentationType::ModelReconstruction)
        return BuildLibrary(element);
    return nullptr;
}

// Each case names exactly one scene element class in its parts, which AddCommon relies on, and
// each one assigns the result, so it is set when the switch ends. The effective kind decides here,
// not the manifest's.
std::shared_ptr<GameObject> ElementFactory::BuildUser(const std::shared_ptr<Element>& element, GameElementType effective) {
    const ManifestInfo& manifest = *element->Manifest();
    SceneElement* built = nullptr;
    switch (effective) {
        case GameElementType::Cards:
            built = AddCommon(element, WithViews({Part::ElementView, Part::SceneCard}), FLAT_FACES, effective);
            break;
        case GameElementType::Tiles:
            built = AddCommon(element, WithViews({Part::ElementView, Part::SceneTile}), FLAT_FACES, effective);
            break;
        case GameElementType::Tokens:
            // A token whose manifest says Vertical stays an ordinary scene element and differs
            // only in its face table. The VerticalTokens kind below is the one that gets a class
            // and a second receiver of its own.
            built = AddCommon(element, WithViews({Part::ElementView, Part::SceneElement}),
                              manifest.TokenType == TokenType::Vertical ? VERTICAL_FACE : FLAT_FACES, effective);
            break;
        case GameElementType::VerticalTokens:
            built = AddCommon(element, WithViews({Part::ElementView, Part::SceneVerticalToken}), FLAT_FACES, effective);
            break;
        case GameElementType::Counters:
            built = AddCommon(element, WithViews({Part::CounterView, Part::SceneCounter}), FLAT_FACES, effective);
            // The widget is hung under the finished object, so it can only be added after
            // AddCommon.
            AddCounterWidget(element, *built->GetGameObject());
            break;
        case GameElementType::HiddenAreas:
            // The hidden area's own selection and hover views take the place of the common ones.
            built = AddCommon(element,
                              {Part::HighlightView, Part::ElementView, Part::SceneElement, Part::HiddenAreaSelectionView,
                               Part::HiddenAreaHoverView},
                              FLAT_FACES, effective);
            break;
        case GameElementType::PictureCounters:
            built = AddCommon(element, WithViews({Part::PictureCounterView, Part::ScenePictureCounter}), SINGLE_FACE,
                              effective);
            break;
        // Kinds without a case of their own, such as Decks, get the plain scene element with two
        // flat faces.
        default:
            built = AddCommon(element, WithViews({Part::ElementView, Part::SceneElement}), FLAT_FACES, effective);
            break;
    }
    return built->GetGameObject()->shared_from_this();
}

// Decides by the manifest's kind, not the effective one, so a random element is treated like a
// game piece whatever it stands for.
std::shared_ptr<GameObject> ElementFactory::BuildLibrary(const std::shared_ptr<Element>& element) {
    const ManifestInfo& manifest = *element->Manifest();
    const GameElementType t = manifest.ElementType;
    SceneElement* built = nullptr;
    switch (t) {
        case GameElementType::GamePieces:
        case GameElementType::RandomElement: {
            bool hasTemplate = manifest.Prefab && !manifest.Prefab->Id.empty();
            // A piece needs either a prefab with an id or the Custom type. The test comes before
            // AddCommon, so a refused piece leaves no half-built object in the scene.
            if (!hasTemplate && manifest.GamePiecesType != GamePiecesType::Custom) return nullptr;
            // The second face is turned by 180 degrees for a piece that flips to its opposite side
            // and by 90 for the others, also when there is no piece info.
            bool opposite = manifest.GamePieceInfo && manifest.GamePieceInfo->FlipRotation == FlipRotationType::OppositeSide;
            built = AddCommon(element, WithViews({Part::ElementView, Part::SceneElement}),
                              opposite ? FLAT_PIECE_FACE : MEEPLE_FACE, t);
            break;
        }
        case GameElementType::Bags:
            // The bag's three views replace the common ones, so WithViews is not used here.
            built = AddCommon(element,
                              {Part::ElementView, Part::BagHighlightView, Part::BagSelectionView, Part::BagHoverView,
                               Part::SceneElement},
                              SINGLE_FACE, t);
            break;
        case GameElementType::Dice:
            // The table passed here does not last: AddCommon replaces it with the one for the
            // die's own type as soon as it adds the SceneDice part.
            built = AddCommon(element, WithViews({Part::ElementView, Part::SceneDice}), DICE_D6_FACE, t);
            break;
        default:
            return nullptr;
    }
    return built->GetGameObject()->shared_from_this();
}

// Needs an element with a manifest and a part list with a scene element class in it, because the
// result is used without a null check. The returned pointer does not own anything; the object
// does.
SceneElement* ElementFactory::AddCommon(const std::shared_ptr<Element>& element, const std::vector<Part>& parts,
                                        const FaceTable& faces, GameElementType effective) {
    const ManifestInfo& manifest = *element->Manifest();
    // The name follows the manifest's kind, so a random element built as a card is still named as
    // a random element.
    auto object = GameObject::Create(Format("{0}_{1}", EnumName(manifest.ElementType), element->Id()));
    const FaceTable* table = &faces;
    for (Part part : parts) {
        AddPart(*object, part);
        if (part == Part::SceneDice) {
            // The die learns its type here, and the face table is switched along with it so that
            // the two agree: a D20 ends up with twenty faces although the caller passed the six of
            // a D6.
            object->GetComponent<SceneDice>()->SetType(manifest.DiceType);
            table = &DiceFaces(manifest.DiceType);
        }
    }
    // Looked up by the base class, which finds cards, tiles, counters and dice alike.
    auto sceneElement = object->GetComponent<SceneElement>();
    auto colliders = GameObject::Create("colliders-root", object.get());
    colliders->SetLayer(Layers::Scene);
    sceneElement->SetInputReciever(AddReceiver(*colliders, "collider", sceneElement));
    // The second receiver exists only for upright tokens; the view uses it for the collider of the
    // standing mesh and makes no such collider without it.
    if (effective == GameElementType::VerticalTokens)
        sceneElement->SetVerticalInputReciever(AddReceiver(*colliders, "verticalCollider", sceneElement));
    // Set after the loop, because the dice part may have changed which table applies.
    sceneElement->SetFaces(*table);
    // The body is tuned by the manifest's kind, while the receivers above go by the effective one.
    AddPhysics(*object, manifest.ElementType);
    return sceneElement.get();
}

void ElementFactory::AddPhysics(GameObject& object, GameElementType kind) {
    auto body = object.AddComponent<Rigidbody>();
    // The engine has no interpolation setting; the masses, drags and continuous detection stay.
    body->SetIsKinematic(true);
    // These values hold for every kind, and the switch changes only what differs. A card ends with
    // mass 1, drag 0.1 and angular drag 0.05; a die with mass 0.1, drag 1 and angular drag 30. A
    // kind without a case keeps all of them.
    body->SetMass(1);
    body->SetDrag(1);
    body->SetAngularDrag(0.05f);
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    switch (kind) {
        case GameElementType::Cards: body->SetDrag(0.1f); break;
        case GameElementType::Tokens:
        case GameElementType::VerticalTokens: body->SetMass(0.1f); break;
        case GameElementType::Boards: body->SetMass(10); break;
        case GameElementType::GamePieces:
            body->SetAngularDrag(10);
            body->SetMass(0.2f);
            break;
        case GameElementType::Bags:
        case GameElementType::Decks:
            body->SetAngularDrag(0.15f);
            body->SetMass(1);
            break;
        case GameElementType::Dice:
            body->SetAngularDrag(30);
            body->SetMass(0.1f);
            break;
        default: break;
    }
}

// A missing template leaves the counter without a widget; the counter itself is built all the
// same.
void ElementFactory::AddCounterWidget(const std::shared_ptr<Element>& element, GameObject& object) {
    auto widget = Templates::Instantiate(CounterWidgetPath, &object);
    if (!widget) return;
    const auto& box = element->Manifest()->BoundingBox;
    // Without a bounding box the size is zero, so the widget gets an empty box and sits at the
    // fixed height alone.
    const Vector3 size = box ? *box : Vector3{};
    // One scene unit is 100 widget units, rounded up so that the box is never smaller than the
    // element: 1.234 by 2 gives 124 by 200.
    if (auto counter = widget->GetComponent<CounterWidget>())
        counter->SetSize(Vec2(std::ceil(size.X * 100.0f), std::ceil(size.Y * 100.0f)));
    widget->GetTransform().SetEulerAngles(CounterLabelRotation);
    // Half the thickness is added to the fixed 0.1, so the label stays above thick counters too: a
    // thickness of 0.2 puts it at 0.1 + 0.1 = 0.2.
    widget->GetTransform().SetLocalPosition(CounterLabelPosition + Vec3(0, size.Z * 0.5f, 0));
}

}  // namespace cv
