#pragma once
// One picture of the hand row: a small 3D preview of a hand element drawn inside the overlay
// (the mesh, texture, colour and, for dice and custom pieces, the materials of the element's
// scene object, fitted into the picture's rectangle), with its animations, its hover and
// selection flags, the report of a drag start and release, the zoom, flips (fixed face
// tables for dice and two-sided pieces), picture-counter randomising, a counter's number
// and the turned-away look of the row while a refused element is dragged over it.
//
// The row makes it from its template and calls, in order, Initialize, SetElement, SetSize,
// SetModel and SetLocalPosition, then subscribes to its signals and calls SetDispatcher; the
// row's layout places it with PushFront, PushBack and SetDepth. The pointer's notifications
// for the picture's object reach it directly: a press or a hover counts as hovering, a click
// selects, a drag start reports the drag, and a long press asks for the context menu.
//
// The five tweens are made once by Initialize, kept paused and re-targeted for every move,
// so a layout that moves every picture in one frame makes no tween; they die with the
// picture, and so does the shake of a randomised picture counter. A bottom face outside a
// face table (from a save or a peer) is never used as an index: the model keeps its angles,
// logged once per picture. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/IPointerHandler.h"
#include "engine/runtime/ViewBehaviour.h"
#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace cv {

class Button;
class Element;
class GameObject;
class IInputDispatcher;
class InputReciever;
class Label;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class SceneElement;
class Texture2D;
class Transform;
class Tween;
class UIKeyListener;
class Vec3TweenProperty;
class Widget;

class HandElementView : public ViewBehaviour, public IPointerHandler {
public:
    using ViewSignal = Signal<std::shared_ptr<HandElementView>>;

    HandElementView() = default;
    ~HandElementView() override;

    // Template parts.
    std::weak_ptr<cv::MeshFilter> MeshFilter;
    std::weak_ptr<cv::MeshRenderer> MeshRenderer;
    std::weak_ptr<Button> ElementButton;
    std::weak_ptr<Widget> ElementContainer;
    std::weak_ptr<UIKeyListener> KeyListener;
    std::weak_ptr<GameObject> ModalStub;

    float SelectedYOffset = 30;
    float DefaultY = 0;
    float SelectedScale = 1.1f;
    float HoverScale = 1.2f;
    int32_t ElementsRenderQueue = 2000;
    float ElementDepthStep = 400;

    ViewSignal OnDragStartSignal;
    // The surface under the pointer at release, or null.
    Signal<std::shared_ptr<HandElementView>, GameObject*> OnReleaseSignal;
    ViewSignal OnDetailedViewRequestSignal;
    ViewSignal OnZoomRequestSignal;
    ViewSignal OnFlipRequestSignal;
    ViewSignal OnRandomizeRequestSignal;
    ViewSignal OnShowContextMenuSignal;
    Signal<std::shared_ptr<HandElementView>, bool> OnSelectSignal;
    Signal<bool> HoverChangedSignal;

    std::shared_ptr<Element> GameElement;
    bool IsSelected = false;
    // The picture's width in overlay units, set by SetSize and read by the row's layout.
    float Width = 0;
    bool IsHovered = false;
    std::shared_ptr<cv::SceneElement> SceneElement;

    static inline int32_t Counter = 0;
    static constexpr float DefaultScale = 1;
    static inline const Vec3 HideAngles{0, 90, 90};
    static inline const Vec3 CounterLabelRotation{0, 0, 0};
    static inline const Vec3 CounterLabelPosition{0, 0, 1};
    static inline const Vec3 CounterLabelScale{0.01f, 0.01f, 1};
    static constexpr float CounterSizeModificator = 100;
    static constexpr const char* CounterWidgetResource = "elements/HandCounterWidget";
    static constexpr const char* PreviewShader = "Corvana/Unlit Element Preview";

    // The face tables (Euler angles of the model by bottom face).
    static const std::vector<Vec3> DICE_D4_FLIP_FACE;
    static const std::vector<Vec3> DICE_D6_FLIP_FACE;
    static const std::vector<Vec3> DICE_D6_V2_FLIP_FACE;
    static const std::vector<Vec3> DICE_D8_FLIP_FACE;
    static const std::vector<Vec3> DICE_D10_FLIP_FACE;
    static const std::vector<Vec3> DICE_D12_FLIP_FACE;
    static const std::vector<Vec3> DICE_D20_FLIP_FACE;
    static const std::vector<Vec3> FLAT_PIECE_FACE;

    // Set-up.
    virtual void Initialize();
    virtual void SetDispatcher(const std::shared_ptr<IInputDispatcher>& dispatcher);
    void SetParent(Transform& parent);
    virtual void SetElement(const std::shared_ptr<Element>& element);
    void SetSize(float width, float height);
    // Fits the shown element's model into the picture; `meshContainer` null takes the mesh
    // transform of the scene element's view.
    virtual void SetModel(const std::shared_ptr<cv::SceneElement>& sceneElement, Transform* meshContainer);
    virtual void SetModel(float sizeRatio, const std::shared_ptr<Texture2D>& targeTexture,
                          const std::shared_ptr<Mesh>& targetMesh, float modelPixelheight, const Vec4& materialColor,
                          const Transform& meshTransform, const Vec2& offset,
                          const std::optional<std::vector<std::shared_ptr<Material>>>& targetMaterials);

    // Placement.
    void SetLocalPosition(float x, float y, bool withTween);
    void SetPosition(const Vec3& position);
    void SetScale(float scale);
    void PushFront(float x);
    void PushBack(float x);
    void SetDepth(int32_t z, int32_t step);
    int32_t GetDepth() const;
    void SetRotation(float x, float y, float z, bool withTween);
    virtual void PauseAll();

    // Pointer and keys.
    void OnPress(bool isDownOrHover) override;
    void OnHover(bool isOver) override { OnPress(isOver); }
    void OnLongPress() override { ShowContextMenu(); }
    virtual void ProcessHover(bool isHover);
    void OnClick() override;
    void SetSelect(bool isSelected);
    void OnDragStart() override;
    virtual Vec3 GetDragPoint() const;
    virtual void OnElementDragEnd(GameObject* surface);
    virtual void OnZoomRequest();
    virtual void OnPreviewRequest();
    void OnFlipRequest();
    void OnRandomizeRequest();
    void ShowContextMenu();

    // Actions of the row.
    void Flip();
    void Randomize();
    void ResetRotation(bool withAnimation);
    void FlipPictureCounter();
    void RandomizePictureCounter();
    void Zoom();
    void Unzoom();
    void HideElement();
    void ShowElement();
    void UpdateCounterValue();

    bool IsHidden() const { return _isHidden; }
    const Vec3& LastActiveAngles() const { return _lastActiveAngles; }
    const std::optional<float>& ModelHeight() const { return _modelHeight; }
    float ModelScale() const { return _modelScale; }
    Transform* ModelTransform() const { return _textureContainer; }
    const Vec3& DefaultModelPosition() const { return _defaultModelPosition; }
    Label* CounterLabel() const { return _counterLabel.lock().get(); }
    Transform& CachedTransform() const;

    // The face table of a die type, or null for a type without one.
    static const std::vector<Vec3>* DiceFaces(int32_t diceType);

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<HandElementView> Self();
    std::shared_ptr<Element> ShownElement() const;
    void ProcessCounter(const std::shared_ptr<Element>& element);
    void ModelPositionToCenter();
    void ModelPositionToDefault();
    void ReleaseTweens();

    std::shared_ptr<Tween> PositionTween, ModelPositionTween, RotationTween, ScaleTween, SelectionTween;
    std::shared_ptr<Vec3TweenProperty> PositionProperty, ModelPositionProperty, RotationProperty, ScaleProperty,
        SelectionScaleProperty, SelectionPositionProperty;
    std::shared_ptr<Tween> _shuffleTweenChain;

    Vec3 _defaultModelPosition{0};
    std::weak_ptr<InputReciever> _reciever;
    float _modelScale = 1;
    Transform* _textureContainer = nullptr;
    std::weak_ptr<Label> _counterLabel;
    std::optional<float> _modelHeight;
    Vec3 _lastActiveAngles{0};
    bool _isHidden = false;
    bool _faceWarned = false;
};

}  // namespace cv
