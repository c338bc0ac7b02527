/*
 * Shows one element as a picture in the hand: it copies mesh, texture and colour from the
 * element's scene object to its own renderer, fits them to the container and moves, scales and
 * turns the result with reusable tweens. SetElement comes first, then SetSize, which reads the
 * element's manifest, then SetModel, which reads the container's size. Clicks, drags and keys go
 * out as signals, while methods such as Flip, Zoom and PushFront carry out what the owner decides.
 * The bottom face lives in the element's state, and ResetRotation turns it into angles.
 */
#include "ui/hand/HandElementView.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/Log.h"
#include "core/input/InputReciever.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/ShakeTweenProperty.h"
#include "engine/runtime/TweenSequence.h"
#include "engine/runtime/Vec3TweenProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Config.h"
#include "model/elements/Counter.h"
#include "model/elements/Element.h"
#include "model/elements/PictureCounter.h"
#include "model/states/CounterStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "service/records/ElementKindRecords.h"
#include "service/records/ManifestInfo.h"
#include "ui/framework/DraggableElement.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/framework/UIKeyListener.h"

namespace cv {

// The tables hold Euler angles in degrees and are indexed by the element's bottom face, counted
// from 0: for a D4 with bottom face 2, ResetRotation takes the third entry, (67.892, 1.341,
// 61.669). The order of the entries is therefore part of the data, and a table needs one entry for
// each face that can occur.
const std::vector<Vec3> HandElementView::DICE_D4_FLIP_FACE{
    {65.864f, 0.098f, 178.873f}, {69.97f, 1.987f, -60.234f}, {67.892f, 1.341f, 61.669f}, {1.649f, 178.64f, -59.327f}};
const std::vector<Vec3> HandElementView::DICE_D6_FLIP_FACE{{0, -180, -180}, {90, 0, 0}, {-90, -90, 0},
                                                           {-90, 90, 0},    {-90, 0, 0}, {0, 0, 0}};
// D6 dice use this table, while dice of type Unknown use the one above. The two are not
// interchangeable: face 1 is (0, 90, 180) here and (90, 0, 0) there.
const std::vector<Vec3> HandElementView::DICE_D6_V2_FLIP_FACE{{0, 180, 180}, {0, 90, 180},   {-90, 0, 0},
                                                              {90, 0, 0},    {0, -90, -180}, {0, 0, 0}};
const std::vector<Vec3> HandElementView::DICE_D8_FLIP_FACE{
    {-58.047f, -178.971f, 91.14f}, {-20.505f, -50.445f, 67.462f}, {-18.071f, -46.639f, -27.377f},
    {16.555f, 133.485f, -62.022f}, {-17.565f, -47.385f, -115.694f}, {-63.662f, 179.423f, -88.387f},
    {-64.556f, -177.686f, 1.063f}, {65.474f, 2.025f, -89.163f}};
const std::vector<Vec3> HandElementView::DICE_D10_FLIP_FACE{
    {65.872f, -1.278f, -162.45f}, {-68.363f, 178.551f, -125.418f}, {65.872f, -1.278f, 122.859f},
    {-68.363f, 178.551f, 91.92f}, {65.872f, -1.278f, -20.275f},    {-68.363f, 178.551f, 160.729f},
    {65.872f, -1.278f, -92.597f}, {-68.363f, 178.551f, -54.149f},  {65.872f, -1.278f, 52.511f},
    {-68.363f, 178.551f, 20.671f}};
const std::vector<Vec3> HandElementView::DICE_D12_FLIP_FACE{
    {0, 180, 180},                {14.721f, -117.787f, 45.454f}, {62.707f, -175.299f, 39.33f},
    {-46.93f, 127.838f, 132.503f}, {60.937f, 177.952f, 106.843f}, {60, 180, -180},
    {-60, 0, 0},                  {16.659f, -63.881f, 26.565f},  {45.755f, -48.915f, -164.556f},
    {46.139f, -48.796f, -21.666f}, {60.008f, -1.4f, -35.624f},    {0.297f, 0.012f, 0.629f}};
const std::vector<Vec3> HandElementView::DICE_D20_FLIP_FACE{
    {0, -180, 180},                  {-39.669f, -1.686f, -120.013f},  {-59.396f, -134.639f, -129.702f},
    {-45.597f, 56.703f, -100.361f},  {-8.51f, 109.922f, 173.133f},    {8.007f, -70.219f, 127.594f},
    {45, 180, 180},                  {17.75f, -38.031f, -125.999f},   {-59.327f, 135.015f, -109.072f},
    {10.068f, -71.034f, -118.086f},  {-51.911f, 112.275f, -125.41f},  {51.36f, -65.895f, -50.512f},
    {-16.553f, 139.853f, -173.752f}, {-45, 0, 0},                     {-11.009f, -107.65f, -60.245f},
    {-7.459f, -69.857f, 170.986f},   {7.342f, -107.971f, -128.022f},  {-51.152f, 37.074f, -119.308f},
    {-50.034f, -176.782f, -120.186f}, {7.953f, 2.61f, -120.716f}};
// For custom pieces whose flip rotation is OppositeSide: face 0 turns the model to 270 degrees
// about x, face 1 to 90.
const std::vector<Vec3> HandElementView::FLAT_PIECE_FACE{{270, 0, 0}, {90, 0, 0}};

namespace {
constexpr float PositionDuration = 0.5f;
constexpr float SelectionDuration = 0.15f;
constexpr float SelectionBump = 30;

// A fixed fit for dice, used in place of one worked out from the bounding box. Ratio multiplies
// the mesh's local scale, and half of Height is how far the model is raised: a D8 is scaled by 50
// and lifted by 50.
struct DiceFit {
    float Ratio;
    float Height;
};

std::optional<DiceFit> DiceFitOf(DiceType type) {
    switch (type) {
        case DiceType::Unknown:
        case DiceType::D6: return DiceFit{70, 100};
        case DiceType::D4: return DiceFit{60, 120};
        case DiceType::D8: return DiceFit{50, 100};
        case DiceType::D10: return DiceFit{55, 100};
        case DiceType::D12: return DiceFit{65, 105};
        case DiceType::D20: return DiceFit{60, 95};
    }
    // A type outside the list gets no fixed fit, and SetModel then falls back to the bounding box.
    return std::nullopt;
}

bool IsCustomPiece(const Element& element) {
    return Element::GetElementType(&element) == GameElementType::GamePieces &&
           Element::GetElementSubType(&element) == GamePiecesType::Custom;
}

// An element without a state counts as lying on face 0.
uint8_t BottomFaceOf(const Element& element) {
    auto state = element.State();
    return state ? state->BottomFace() : 0;
}

// Plays a tween anew even if it is still running. Callers give the property its new end value
// first, since the end values set at creation are mere placeholders for most tweens.
void Restart(Tween& tween) {
    tween.Kill();
    tween.Play();
}

std::shared_ptr<Tween> MakeTween(float duration, Ease ease, const std::shared_ptr<Vec3TweenProperty>& property) {
    auto tween = Tween::Create(duration);
    tween->SetEase(ease).Add(property);
    return tween;
}
}  // namespace

HandElementView::~HandElementView() { ReleaseTweens(); }

// Returns null for a value without a table; ResetRotation then turns the model about y like an
// ordinary two-sided element.
const std::vector<Vec3>* HandElementView::DiceFaces(int32_t diceType) {
    switch (static_cast<DiceType>(diceType)) {
        case DiceType::Unknown: return &DICE_D6_FLIP_FACE;
        case DiceType::D4: return &DICE_D4_FLIP_FACE;
        case DiceType::D6: return &DICE_D6_V2_FLIP_FACE;
        case DiceType::D8: return &DICE_D8_FLIP_FACE;
        case DiceType::D10: return &DICE_D10_FLIP_FACE;
        case DiceType::D12: return &DICE_D12_FLIP_FACE;
        case DiceType::D20: return &DICE_D20_FLIP_FACE;
    }
    return nullptr;
}

std::shared_ptr<HandElementView> HandElementView::Self() {
    return std::static_pointer_cast<HandElementView>(shared_from_this());
}

Transform& HandElementView::CachedTransform() const { return GetTransform(); }

// The scene object's element wins over the one given to SetElement. It decides type, manifest and
// face table, whereas the bottom face is read from GameElement.
std::shared_ptr<Element> HandElementView::ShownElement() const {
    if (SceneElement && SceneElement->DomainElement()) return SceneElement->DomainElement();
    return GameElement;
}

void HandElementView::Initialize() {
    GameObject* object = GetGameObject();
    if (!object) return;
    object->SetActive(true);
    IsHovered = false;
    IsSelected = false;
    Transform& self = object->GetTransform();
    const bool mobile = Config::Instance().IsMobile();
    // The null checks make the tweens once; a further call to Initialize keeps them and resets
    // just the hover and selection flags.
    if (!PositionTween) {
        PositionProperty = std::make_shared<Vec3TweenProperty>(self, Vec3TweenProperty::Kind::LocalPosition, Vec3(0));
        PositionTween = MakeTween(PositionDuration, Ease::SineInOut, PositionProperty);
    }
    if (!ScaleTween) {
        ScaleProperty = std::make_shared<Vec3TweenProperty>(self, Vec3TweenProperty::Kind::LocalScale, Vec3(1));
        ScaleTween = MakeTween(mobile ? 0.35f : 0.1f, Ease::SineInOut, ScaleProperty);
    }
    // Two ping-pong iterations play the bump there and back, so the picture ends at the scale and
    // position it started from. This tween drives the same scale and position as ScaleTween and
    // PositionTween, which is why SetScale and SetLocalPosition pause it.
    if (!SelectionTween) {
        SelectionScaleProperty =
            std::make_shared<Vec3TweenProperty>(self, Vec3TweenProperty::Kind::LocalScale, Vec3(1.3f));
        SelectionPositionProperty =
            std::make_shared<Vec3TweenProperty>(self, Vec3TweenProperty::Kind::LocalPosition, Vec3(0));
        SelectionTween = Tween::Create(SelectionDuration);
        SelectionTween->SetEase(Ease::QuadInOut)
            .SetIterations(2, LoopType::PingPong)
            .Add(SelectionScaleProperty)
            .Add(SelectionPositionProperty);
    }
    // The model's tweens wait for SetModel, which names the model's transform.
    if (auto renderer = MeshRenderer.lock(); renderer && !ModelPositionTween) {
        Transform& model = renderer->GetTransform();
        ModelPositionProperty =
            std::make_shared<Vec3TweenProperty>(model, Vec3TweenProperty::Kind::LocalPosition, Vec3(0));
        ModelPositionTween = MakeTween(PositionDuration, Ease::SineInOut, ModelPositionProperty);
        RotationProperty =
            std::make_shared<Vec3TweenProperty>(model, Vec3TweenProperty::Kind::LocalEulerAngles, Vec3(0));
        RotationTween = MakeTween(PositionDuration, Ease::SineInOut, RotationProperty);
    }
    if (auto draggable = object->GetComponent<DraggableElement>()) {
        // The listener holds a weak pointer, so the signal doesn't keep the view alive and a
        // release that arrives after the view is gone does nothing.
        std::weak_ptr<HandElementView> weak = Self();
        draggable->OnReleaseSignal->AddListener([weak](GameObject* surface) {
            if (auto view = weak.lock()) view->OnElementDragEnd(surface);
        });
    }
    if (auto keys = KeyListener.lock()) {
        std::weak_ptr<HandElementView> weak = Self();
        // Wraps a member function as a key callback with the same weak hold on the view.
        auto call = [weak](void (HandElementView::*action)()) {
            return Callback([weak, action] {
                if (auto view = weak.lock()) ((*view).*action)();
            });
        };
        keys->AddListener(KeyCode::Z, call(&HandElementView::OnZoomRequest), KeyState::Down, true);
        keys->AddListener(KeyCode::Space, call(&HandElementView::OnPreviewRequest), KeyState::Down, true);
        keys->AddListener(KeyCode::F, call(&HandElementView::OnFlipRequest), KeyState::Up, true);
        keys->AddListener(KeyCode::R, call(&HandElementView::OnRandomizeRequest), KeyState::Up, true);
    }
}

void HandElementView::SetDispatcher(const std::shared_ptr<IInputDispatcher>& dispatcher) {
    GameObject* object = GetGameObject();
    if (!object) return;
    // An existing receiver is reused, so a later call swaps the dispatcher and doesn't add a
    // second component.
    auto reciever = object->GetComponent<InputReciever>();
    if (!reciever) reciever = object->AddComponent<InputReciever>();
    reciever->SetRecieverType(InputRecieverType::UIObject);
    reciever->SetInputDispatcher(dispatcher);
    _reciever = reciever;
}

void HandElementView::SetParent(Transform& parent) {
    if (auto* object = GetGameObject()) object->SetParent(parent.GetGameObject());
}

void HandElementView::SetElement(const std::shared_ptr<Element>& element) {
    GameElement = element;
    if (auto* object = GetGameObject()) {
        std::string name = element && element->Manifest() ? element->Manifest()->ElementName : std::string();
        // The number makes object names differ for elements of the same name: "Ace" at a Counter
        // of 7 becomes "Ace7". A null element leaves just the number.
        object->SetName(Format("{0}{1}", name, Counter));
    }
    ++Counter;
}

void HandElementView::SetSize(float width, float height) {
    // The manifest's percentage becomes a factor, with 1.5 on top for phones. A percentage of 80
    // on a phone gives 120, so a scale of 1.2; a width of 200 and a height of 300 then make a
    // container of 240 by 198, as the height is also cut to 0.55. A percentage of 0, or no
    // manifest, counts as 100, and a negative one gives a scale of 1.
    float f = Config::Instance().IsMobile() ? 1.5f : 1.0f;
    int32_t percentage = GameElement && GameElement->Manifest() ? GameElement->Manifest()->HandSizePercentage : 0;
    float a = f * static_cast<float>(percentage);
    if (a == 0) a = 100;
    float scale = a < 1 ? 1 : a / 100;
    _modelScale = scale;
    Width = scale * width;
    if (auto container = ElementContainer.lock())
        container->SetSize(std::round(scale * width), std::round(scale * height * 0.55f));
    Log::Debug(">>> Element Hand Scale: " + std::to_string(percentage));
}

void HandElementView::SetModel(const std::shared_ptr<cv::SceneElement>& sceneElement, Transform* meshContainer) {
    if (!sceneElement) return;
    SceneElement = sceneElement;
    auto container = ElementContainer.lock();
    float w = container ? container->Width() : 0, h = container ? container->Height() : 0;
    if (!meshContainer) {
        // Without a container from the caller, the mesh comes from the element's view in the
        // scene.
        ElementView* view = sceneElement->View();
        meshContainer = view ? view->Mesh() : nullptr;
    }
    auto shown = ShownElement();
    std::string name = shown && shown->Manifest() ? shown->Manifest()->ElementName : std::string();
    GameObject* meshObject = meshContainer ? meshContainer->GetGameObject() : nullptr;
    auto renderer = meshObject ? meshObject->GetComponent<cv::MeshRenderer>() : nullptr;
    auto holder = meshObject ? meshObject->GetComponent<cv::MeshFilter>() : nullptr;
    // Both components are needed, the renderer for the material and the filter for the mesh.
    // SceneElement stays set even when this fails.
    if (!renderer || !holder) {
        Log::Error("Hand picture of {0}: the element has no mesh to show", name);
        return;
    }
    auto material = renderer->SharedMaterial();
    auto texture = material ? material->MainTexture() : nullptr;
    Vec4 color = material ? material->Color() : Vec4(1);
    auto materials = renderer->SharedMaterials();
    auto mesh = holder->SharedMesh();

    Vec3 box(0);
    if (shown && shown->Manifest() && shown->Manifest()->BoundingBox) {
        const auto& b = *shown->Manifest()->BoundingBox;
        box = Vec3(b.X, b.Y, b.Z);
    }
    float a = box.x, b = box.y, c = box.z;
    const GameElementType type = Element::GetElementType(shown);
    // The fit compares the box's x with its z. For a mesh tilted by 90 degrees about x, and for
    // picture counters, the y side takes the place of z as the height.
    if (Approximately(meshContainer->LocalEulerAngles().x, 90) || type == GameElementType::PictureCounters) c = b;
    float ratio = 1;
    // These three are divisors below, and a missing bounding box leaves a and c at 0.
    if (a <= 0 || c <= 0 || h <= 0) {
        Log::Error("Hand picture of {0}: no size to fit ({1}, {2}, {3}), ratio 1", name, a, c, h);
    } else {
        // Takes the smaller ratio so that the model fits both ways. In a container of 200 by 120,
        // a box of 6 by 8 is limited by height: 120 / 8 = 15, giving 90 by 120. A box of 10 by 4
        // is limited by width: 200 / 10 = 20, giving 200 by 80.
        ratio = w / h < a / c ? w / a : h / c;
    }
    // The mesh's own shift inside its parent grows with the model, so it is multiplied by the same
    // ratio.
    Vec2 offset(ratio * meshContainer->LocalPosition().x, ratio * meshContainer->LocalPosition().y);
    if (type == GameElementType::Dice) {
        if (auto fit = DiceFitOf(shown->Manifest()->DiceType)) {
            SetModel(fit->Ratio, texture, mesh, fit->Height, color, *meshContainer, offset, materials);
            return;
        }
    }
    // Custom pieces, like dice, bring their full list of materials; other elements pass none and
    // are drawn with the single preview material.
    if (shown && IsCustomPiece(*shown)) {
        SetModel(ratio, texture, mesh, c * ratio, color, *meshContainer, offset, materials);
        return;
    }
    SetModel(ratio, texture, mesh, c * ratio, color, *meshContainer, offset, std::nullopt);
    // The number label is placed under the model's renderer object, so it is added after the model
    // has been set up.
    if (type == GameElementType::Counters) ProcessCounter(shown);
}

void HandElementView::SetModel(float sizeRatio, const std::shared_ptr<Texture2D>& targeTexture,
                               const std::shared_ptr<Mesh>& targetMesh, float modelPixelheight,
                               const Vec4& materialColor, const Transform& meshTransform, const Vec2& offset,
                               const std::optional<std::vector<std::shared_ptr<Material>>>& targetMaterials) {
    _modelHeight = modelPixelheight;
    auto renderer = MeshRenderer.lock();
    if (!renderer) return;
    // A new material leaves the scene element's shared one untouched by the hand's render queue
    // and shader.
    auto material = std::make_shared<Material>(PreviewShader);
    material->SetRenderQueue(ElementsRenderQueue);
    material->SetMainTexture(targeTexture);
    material->SetColor(materialColor);
    renderer->SetMaterial(material);
    if (auto filter = MeshFilter.lock()) filter->SetSharedMesh(targetMesh);
    // Comes after SetMaterial, so the element's own materials have the last word when they are
    // given.
    if (targetMaterials) renderer->SetSharedMaterials(*targetMaterials);
    _textureContainer = &renderer->GetTransform();
    _textureContainer->SetLocalScale(meshTransform.LocalScale() * sizeRatio);
    // Raises the model by half its height so that it stands on the picture's origin: a height of
    // 120 puts it at y = 60. ModelPositionToDefault returns to this point after a zoom.
    _defaultModelPosition = Vec3(offset.x, offset.y + modelPixelheight * 0.5f, 0);
    if (!GameElement) {
        Log::Error("Hand picture without an element: SetElement comes before SetModel");
        return;
    }
    // A FlatReconstruction element keeps the rotation the renderer already has. For the rest the
    // mesh's rotation is copied before ResetRotation, which keeps the current x and z angles when
    // no face table applies.
    if (!GameElement->Manifest() || GameElement->Manifest()->Representation != RepresentationType::FlatReconstruction)
        _textureContainer->SetLocalRotation(meshTransform.LocalRotation());
    _textureContainer->SetLocalPosition(_defaultModelPosition);
    ResetRotation(false);
}

void HandElementView::ProcessCounter(const std::shared_ptr<Element>& element) {
    auto counter = std::dynamic_pointer_cast<cv::Counter>(element);
    auto renderer = MeshRenderer.lock();
    if (!counter || !renderer) return;
    auto widgetTemplate = WindowTemplates::Load(CounterWidgetResource);
    auto widget = widgetTemplate ? widgetTemplate->Instantiate(renderer->GetGameObject()) : nullptr;
    if (!widget) return;
    // The new widget and its labels, hidden ones included, take the model's layer so that they are
    // drawn together with it.
    widget->SetLayer(renderer->GetGameObject()->Layer());
    for (const auto& label : widget->GetComponentsInChildren<Label>(true))
        label->GetGameObject()->SetLayer(widget->Layer());
    widget->SetActive(true);
    widget->GetTransform().SetLocalScale(CounterLabelScale);
    Vec3 box(0);
    if (counter->Manifest() && counter->Manifest()->BoundingBox) {
        const auto& b = *counter->Manifest()->BoundingBox;
        box = Vec3(b.X, b.Y, b.Z);
    }
    // One unit of the bounding box is 100 units of the widget, rounded up: a box of 2.5 by 3.5
    // gives a frame of 250 by 350.
    if (auto frame = widget->GetComponent<Widget>()) frame->SetSize(std::ceil(box.x * 100), std::ceil(box.y * 100));
    widget->GetTransform().SetEulerAngles(CounterLabelRotation);
    widget->GetTransform().SetLocalPosition(CounterLabelPosition);
    auto label = widget->GetComponentInChildren<Label>(true);
    _counterLabel = label;
    if (!label) return;
    float fontSize = counter->Manifest() ? counter->Manifest()->CounterFontSize : 0;
    // The size comes with the downloaded description: kept within what an int holds.
    fontSize = std::isfinite(fontSize) ? std::clamp(fontSize, 0.0f, 100000.0f) : 0.0f;
    int32_t size = static_cast<int32_t>(std::ceil(CounterSizeModificator * std::trunc(fontSize)));
    // The font size stops at 256 and the rest is made up by scaling the label: a size of 512
    // becomes 256 at a scale of 2.
    if (size > 256) {
        float s = static_cast<float>(size) / 256;
        label->GetTransform().SetLocalScale(Vec3(s));
        size = 256;
    }
    label->SetOverflowMethod(Label::Overflow::ResizeFreely);
    label->SetFontSize(size);
    // Clears the template's text first, because UpdateCounterValue leaves the label alone when the
    // counter has no state.
    label->SetText({});
    UpdateCounterValue();
}

void HandElementView::SetLocalPosition(float x, float y, bool withTween) {
    Transform& self = GetTransform();
    if (!withTween || !PositionTween) {
        // A tween still under way would overwrite the position set directly on the next line.
        if (PositionTween) PositionTween->Pause();
        self.SetLocalPosition(Vec3(x, y, 0));
    } else {
        PositionProperty->ResetWithNewEndValue(Vec3(x, y, 0));
        Restart(*PositionTween);
    }
    // The selection bump also writes the position and would pull the picture back to where the
    // bump began.
    if (SelectionTween) SelectionTween->Pause();
}

void HandElementView::SetPosition(const Vec3& position) { GetTransform().SetPosition(position); }

void HandElementView::SetScale(float scale) {
    if (!ScaleTween) {
        GetTransform().SetLocalScale(Vec3(scale, scale, 1));
        return;
    }
    // Compared with the scale being aimed at, not the current one, so repeating a request halfway
    // through doesn't restart the tween.
    if (Approximately(scale, ScaleProperty->EndValue().x)) return;
    ScaleProperty->ResetWithNewEndValue(Vec3(scale, scale, 1));
    Restart(*ScaleTween);
    if (SelectionTween) SelectionTween->Pause();
}

void HandElementView::PushFront(float x) {
    auto container = ElementContainer.lock();
    float height = container ? container->Height() : 0;
    // Lifts the picture by half of what it gains in height, so growing about its middle doesn't
    // push its lower edge down. With a HoverScale of 1.5 and a height of 200 that is 0.5 * 200 *
    // 0.5 = 50.
    SetLocalPosition(x, (HoverScale - 1) * height * 0.5f, true);
    SetScale(HoverScale);
}

// Leaves the hover pose for the resting one, which depends on whether the picture is selected.
void HandElementView::PushBack(float x) {
    SetLocalPosition(x, IsSelected ? SelectedYOffset : DefaultY, true);
    SetScale(IsSelected ? SelectedScale : DefaultScale);
}

void HandElementView::SetDepth(int32_t z, int32_t step) {
    if (auto container = ElementContainer.lock()) container->SetDepth(z);
    // Besides the container's depth, the model itself is shifted along z by step, while its x and
    // y stay as they are.
    if (_textureContainer) {
        Vec3 p = _textureContainer->LocalPosition();
        _textureContainer->SetLocalPosition(Vec3(p.x, p.y, ElementDepthStep * static_cast<float>(step)));
    }
}

int32_t HandElementView::GetDepth() const {
    auto container = ElementContainer.lock();
    return container ? container->Depth() : 0;
}

void HandElementView::SetRotation(float x, float y, float z, bool withTween) {
    if (withTween && RotationTween) {
        RotationProperty->ResetWithNewEndValue(Vec3(x, y, z));
        Restart(*RotationTween);
        return;
    }
    // As with the position, a running turn has to stop before the angles are set directly.
    if (RotationTween) RotationTween->Pause();
    if (_textureContainer) _textureContainer->SetEulerAngles(Vec3(x, y, z));
}

// Stops the tweens of the picture itself; the model's own turn and shift inside it go on.
void HandElementView::PauseAll() {
    for (const auto& tween : {SelectionTween, PositionTween, ScaleTween})
        if (tween) tween->Pause();
}

// A press counts as hovering, and ProcessHover drops repeats, so listeners hear changes alone.
void HandElementView::OnPress(bool isDownOrHover) { ProcessHover(isDownOrHover); }

void HandElementView::ProcessHover(bool isHover) {
    if (isHover == IsHovered) return;
    IsHovered = isHover;
    HoverChangedSignal.Dispatch(isHover);
}

void HandElementView::OnClick() { SetSelect(!IsSelected); }

void HandElementView::SetSelect(bool isSelected) {
    IsSelected = isSelected;
    // While a bump is playing, the new state is stored but neither signalled nor animated.
    if (SelectionTween && SelectionTween->IsPlaying()) return;
    OnSelectSignal.Dispatch(Self(), isSelected);
    if (!SelectionTween) return;
    // Read after the dispatch, so that a move made by a listener counts. The bump goes from there
    // to 30 units higher and back, as from y = 10 to 40 to 10.
    Vec3 p = GetTransform().LocalPosition();
    SelectionPositionProperty->ResetWithNewEndValue(Vec3(p.x, p.y + SelectionBump, 0));
    Restart(*SelectionTween);
}

void HandElementView::OnDragStart() {
    // The tweens have to stop first, or they would draw the picture away from the pointer.
    PauseAll();
    GetTransform().SetPosition(GetDragPoint());
    OnDragStartSignal.Dispatch(Self());
}

Vec3 HandElementView::GetDragPoint() const {
    Vec3 p = OverlayUiHelper::ToWorldSpace(UICamera::LastEventPosition());
    OverlayRoot* root = OverlayUiHelper::RelativeRoot();
    float scaleY = root ? root->GetTransform().LocalScale().y : 1;
    auto container = ElementContainer.lock();
    float height = container ? container->Height() : 0;
    // Puts the picture half its height below the pointer. The height is in overlay units, so the
    // root's scale converts it to world units: 0.01 * 200 * 0.5 = 1.
    return Vec3(p.x, p.y - scaleY * height * 0.5f, p.z);
}

void HandElementView::OnElementDragEnd(GameObject* surface) {
    Log::Debug(">>> OnElementDragEnd.");
    OnReleaseSignal.Dispatch(Self(), surface);
}

// The requests change nothing here; the picture passes itself along and a listener decides whether
// to call methods such as Zoom or Flip.
void HandElementView::OnZoomRequest() { OnZoomRequestSignal.Dispatch(Self()); }
void HandElementView::OnPreviewRequest() { OnDetailedViewRequestSignal.Dispatch(Self()); }
void HandElementView::OnFlipRequest() { OnFlipRequestSignal.Dispatch(Self()); }
void HandElementView::OnRandomizeRequest() { OnRandomizeRequestSignal.Dispatch(Self()); }
void HandElementView::ShowContextMenu() { OnShowContextMenuSignal.Dispatch(Self()); }

void HandElementView::Flip() {
    if (!GameElement) return;
    // Picture counters slide to another picture in place of turning, and they do so without asking
    // AllowFlip.
    if (Element::GetElementType(GameElement) == GameElementType::PictureCounters) {
        FlipPictureCounter();
        return;
    }
    if (!GameElement->AllowFlip()) return;
    const int32_t face = BottomFaceOf(*GameElement);
    int32_t next;
    auto shown = ShownElement();
    if (Element::GetElementType(shown) == GameElementType::Dice) {
        int32_t faces = SceneElement ? static_cast<int32_t>(SceneElement->Faces().size()) : 0;
        // Dice step through their faces and wrap: with 6 faces, 4 leads to 5 and 5 to 0. Without a
        // scene object the count is 0, and the result is face 0.
        next = face + 1 >= faces ? 0 : face + 1;
    } else {
        // Swaps the two sides: 0 becomes 1 and 1 becomes 0.
        next = std::abs(face - 1);
    }
    // The face is set before ResetRotation, which reads it back from the element's state.
    GameElement->SetFace(static_cast<uint8_t>(next));
    ResetRotation(true);
}

void HandElementView::FlipPictureCounter() {
    if (auto counter = std::dynamic_pointer_cast<PictureCounter>(GameElement)) counter->Slide();
}

void HandElementView::Randomize() {
    // Other kinds of element ignore the request.
    if (Element::GetElementType(GameElement) == GameElementType::PictureCounters) RandomizePictureCounter();
}

void HandElementView::RandomizePictureCounter() {
    auto counter = std::dynamic_pointer_cast<PictureCounter>(GameElement);
    if (!counter) return;
    counter->Randomize();
    // Ends an earlier shake first, so that two of them don't work on the same scale at once.
    if (_shuffleTweenChain) _shuffleTweenChain->Kill();
    TweenSequence shake;
    shake.Append(0.5f, std::make_shared<ShakeTweenProperty>(GetTransform(), ShakeTweenProperty::Channel::LocalScale,
                                                            Vec3(0.2f)));
    _shuffleTweenChain = shake.Build();
    _shuffleTweenChain->Play();
}

void HandElementView::ResetRotation(bool withAnimation) {
    if (!GameElement || !_textureContainer) return;
    const uint8_t face = BottomFaceOf(*GameElement);
    auto shown = ShownElement();
    const bool customPiece = shown && IsCustomPiece(*shown);
    // Two-sided elements differ in the turn about y alone: bottom face 1 gives 0 degrees and
    // another face 180. Custom pieces are the other way round, and a face table, when there is
    // one, replaces the result.
    float y = face == 1 ? 0.0f : 180.0f;
    if (customPiece) y = face == 1 ? 180.0f : 0.0f;
    Vec3 current = _textureContainer->LocalEulerAngles();
    Vec3 angles(current.x, y, current.z);
    const std::vector<Vec3>* table = nullptr;
    if (customPiece && shown->Manifest()->GamePieceInfo &&
        shown->Manifest()->GamePieceInfo->FlipRotation == FlipRotationType::OppositeSide)
        table = &FLAT_PIECE_FACE;
    else if (Element::GetElementType(shown) == GameElementType::Dice)
        table = DiceFaces(static_cast<int32_t>(shown->Manifest()->DiceType));
    if (table) {
        if (face < table->size()) {
            angles = (*table)[face];
        } else {
            // A face from a save or a peer that the table lacks: keep what the model shows.
            angles = current;
            // Logged once per view, since ResetRotation runs again with each flip.
            if (!_faceWarned)
                Log::Error("Hand picture of {0}: bottom face {1} outside its face table of {2}",
                           shown->Manifest()->ElementName, static_cast<int32_t>(face), table->size());
            _faceWarned = true;
        }
    }
    // Kept so that ShowElement can turn the model back after HideElement.
    _lastActiveAngles = angles;
    SetRotation(angles.x, angles.y, angles.z, withAnimation);
}

void HandElementView::Zoom() {
    if (!GameElement || !GameElement->Manifest()) return;
    const auto& manifest = *GameElement->Manifest();
    Vec3 box = manifest.BoundingBox ? Vec3(manifest.BoundingBox->X, manifest.BoundingBox->Y, manifest.BoundingBox->Z)
                                    : Vec3(0);
    float zoom = OverlayUiHelper::GetDetailZoomScale(manifest, RenderCamera::Relative, box);
    auto container = ElementContainer.lock();
    ClipPanel* panel = container ? container->Panel() : nullptr;
    GameObject* parent = GetGameObject()->Parent();
    if (panel && parent) {
        // The clip panel's position is given in the world, but the picture is placed relative to
        // its parent, hence the conversion.
        Vec3 local = parent->GetTransform().InverseTransformPoint(panel->GetTransform().Position());
        SetLocalPosition(local.x, local.y, true);
    }
    float modelScaleY = _textureContainer ? _textureContainer->LocalScale().y : 1;
    // The picture's scale multiplies the model's own, so that one is divided out: for a zoom of
    // 300 and a model scale of 15 the picture gets 20. A model scale of 0 is left out of the
    // division.
    SetScale(modelScaleY != 0 ? zoom / modelScaleY : zoom);
    if (auto stub = ModalStub.lock()) stub->SetActive(true);
    ModelPositionToCenter();
}

// Undoes the stub and the model's shift; the picture's own position and scale stay zoomed until
// the caller sets them, for example through PushBack.
void HandElementView::Unzoom() {
    if (auto stub = ModalStub.lock()) stub->SetActive(false);
    ModelPositionToDefault();
}

void HandElementView::ModelPositionToCenter() {
    if (!ModelPositionTween) return;
    // Zero takes away the half-height lift, so that the model sits on the picture's origin, which
    // Zoom moves to the panel.
    ModelPositionProperty->ResetWithNewEndValue(Vec3(0));
    Restart(*ModelPositionTween);
}

void HandElementView::ModelPositionToDefault() {
    if (!ModelPositionTween) return;
    ModelPositionProperty->ResetWithNewEndValue(_defaultModelPosition);
    Restart(*ModelPositionTween);
}

void HandElementView::HideElement() {
    if (_isHidden) return;
    _isHidden = true;
    // _lastActiveAngles is left alone here, because it is what ShowElement goes back to.
    SetRotation(HideAngles.x, HideAngles.y, HideAngles.z, true);
}

void HandElementView::ShowElement() {
    if (!_isHidden) return;
    _isHidden = false;
    SetRotation(_lastActiveAngles.x, _lastActiveAngles.y, _lastActiveAngles.z, true);
}

void HandElementView::UpdateCounterValue() {
    auto counter = std::dynamic_pointer_cast<cv::Counter>(GameElement);
    auto label = _counterLabel.lock();
    // An element that isn't a counter, a label that is gone or a missing state leaves the text as
    // it is.
    if (!counter || !label || !counter->CounterState()) return;
    label->SetText(std::to_string(counter->CounterState()->CounterValue()));
}

void HandElementView::ReleaseTweens() {
    // Includes the model's tweens and the shake, which PauseAll leaves out; those not yet made are
    // null and skipped.
    for (const auto& tween : {SelectionTween, PositionTween, ScaleTween, ModelPositionTween, RotationTween,
                              _shuffleTweenChain})
        if (tween) tween->Kill();
}

void HandElementView::OnDestroy() {
    // The tweens work on transforms of this object and its model, so they end before the base
    // class tears down the view.
    ReleaseTweens();
    ViewBehaviour::OnDestroy();
}

}  // namespace cv
