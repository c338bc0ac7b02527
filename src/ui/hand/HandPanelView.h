#pragma once
// The hand panel's view: the elements the local player holds in the hand of their seat, as
// a row of overlapping pictures (HandElementView) at the bottom of the table screen. It
// keeps one picture per hand element and lays the row out: a spacing per picture width,
// gaps between groups of width and type, centring, the fan around the hovered picture, the
// drawing order, and the gap that opens where dragged elements will land.
//
// The row is laid out only when something changed (IsChanged), at most once a frame and only
// in the Default state; the width check is one comparison a frame. A width held by a single
// picture gets no quotient (the upper bound of the step when its share of the row reaches its
// width, else the lower), so no position is ever NaN. The pictures are children of
// ElementsContainer, whose pivot is its left edge: a position is the x of a picture's centre
// from that edge. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/overlay/Callback.h"
#include "service/records/ManifestEnums.h"
#include "ui/framework/BasePanelView.h"
#include "ui/hand/IHandPanelView.h"

namespace cv {

class ColorAdapter;
class Element;
class Grid;
class HandElementView;
class IGameElements;
class IGameScene;
class IInputDispatcher;
class IResourceManager;
class Seat;
class Sprite;
class Transform;
class UIDragAreaView;
class UIKeyListener;
class WindowTemplate;

class HandPanelView : public BasePanelView, public IHandPanelView {
public:
    enum class State : int32_t { Default = 0, DragMode = 1, Locked = 2 };
    using Views = std::vector<std::shared_ptr<HandElementView>>;
    using ElementList = std::vector<std::shared_ptr<Element>>;

    static constexpr float GroupGap = 170;
    static constexpr float MinStep = 5;

    HandPanelView() = default;

    // Template parts and tunables.
    std::weak_ptr<Widget> ElementsContainer;
    std::weak_ptr<Grid> DraggableContainer;
    std::shared_ptr<WindowTemplate> ElementSample;
    std::weak_ptr<Sprite> HighlightSprite;
    Vec2 ElementSize{240, 160};
    std::weak_ptr<UIDragAreaView> OutBoundsArea;
    std::weak_ptr<UIDragAreaView> InBoundsArea;
    std::weak_ptr<UIKeyListener> KeyListener;
    int32_t ElementsDepth = 10;
    std::vector<std::weak_ptr<WidgetTween>> HighlightTween;
    float RightOffset = -50;
    float LeftOffset = 250;
    float MaxDensity = 0.5f;
    float HoverOffsetMultiper = 0.54f;

    // Reports to the mediator.
    Signal<ElementList> ElementsDraggedToHand;
    Signal<> NotifySceneElementEnteredUISignal;
    Signal<std::vector<int32_t>> NotifySceneElementDragOverUISignal;
    Signal<std::vector<int32_t>> NotifySceneElementDragOutUISignal;
    Signal<int32_t, ElementList> PlayAddElemenSoundSignal;
    Signal<bool> OnFocusChangedSignal;
    Signal<bool> OnHighlightChangedSignal;
    Signal<std::shared_ptr<Element>> ElementPreviewRequestSignal;
    Signal<std::shared_ptr<HandElementView>, bool> ElementSelectSignal;
    Signal<std::shared_ptr<Element>> ElementZoomRequestSignal;
    Signal<std::shared_ptr<Element>> ElementFlipRequestSignal;
    Signal<std::shared_ptr<Element>> ElementRandomizeRequestSignal;
    Signal<> ElementContextMenuSignal;

    State CurrentState = State::Default;
    Views Elements;
    bool IsChanged = false;
    std::optional<int32_t> DraggableInsertPosition;
    Views ElementsToDrag;
    bool ProcessSceneElement = false;
    std::vector<GameElementType> ElementsFilter;
    // The resting x of each picture, index for index with Elements.
    std::vector<float> DefaultPositions;

    // Set-up and appearance.
    void Init(std::shared_ptr<IResourceManager> resourceManager, std::shared_ptr<IInputDispatcher> dispatcher,
              std::shared_ptr<ColorAdapter> colorAdapter, std::shared_ptr<IGameScene> gameScene);
    void InitializeAnchors(Widget* rightWidget, Widget* leftWidget);
    void UpdateLayout(const Vec2& resolution) override;
    void SetVisible(bool isVisible) override { BasePanelView::SetVisible(isVisible); }
    void UpdateSeat(const std::shared_ptr<Seat>& seat);
    void UpdateColor(const std::shared_ptr<Seat>& seat);
    void Highlight(bool isHighlight);
    void HighlightTutorial(bool isHighlight);
    void UpdateHighlightState();
    void SetFilter(const std::vector<GameElementType>& types) override;
    void TriggerVisibility() { SetVisible(!IsVisible()); }
    void ShowHandHelp();
    int32_t GetCount() const { return static_cast<int32_t>(Elements.size()); }
    void MarkChanged() { IsChanged = true; }

    // The hand's contents.
    void UpdateHand(const ElementList& handElements);
    virtual std::shared_ptr<HandElementView> Add(const std::shared_ptr<Element>& element);
    std::shared_ptr<HandElementView> CreateView(const std::shared_ptr<Element>& element);
    void AddView(const std::shared_ptr<HandElementView>& view);
    void InsertView(const std::shared_ptr<HandElementView>& view, int32_t position);
    virtual void Remove(const ElementList& elements);
    virtual void Remove(const Views& views);
    void RemoveAll();
    void ReleaseElements(const Views& views);
    void ReleaseElements(const ElementList& elements);
    void UpdateElementById(int32_t elementId);

    std::shared_ptr<HandElementView> GetHovered() const;
    Views GetSelected() const;
    // The picture of an element, or null.
    std::shared_ptr<HandElementView> ViewOf(const Element* element) const;

    // Layout.
    void UpdateDefaultPositions(float widthOffset);
    void AdjustPosition();
    void SortZOreder(int32_t targetIdx);
    void RepositionForInsert();
    int32_t CorrectElementPosition(int32_t position, float width, GameElementType type) const;
    // The per-frame layout cycle (also run by the frame loop's update).
    void LayoutCycle();

    float HoverOffset() const { return _hoverOffset; }
    int32_t HoveredIdx() const { return _hoveredIdx; }
    bool IsHighlighted() const { return _isHighlighted; }
    bool EnableGroups() const { return _enableGroups; }
    void SetEnableGroups(bool enable) { _enableGroups = enable; }

protected:
    void Update() override { LayoutCycle(); }
    void OnDestroy() override;

    // The pictures' reports; the panel's states, selection and drags refine them.
    virtual void OnElementHover(bool isHovered);
    virtual void OnElementDragStarted(const std::shared_ptr<HandElementView>& view) {}
    virtual void OnElementDragRelease(const std::shared_ptr<HandElementView>& view, GameObject* surface) {}
    virtual void OnElementPreview(const std::shared_ptr<HandElementView>& view);
    virtual void OnElementZoomRequest(const std::shared_ptr<HandElementView>& view);
    virtual void FlipActiveElements(const std::shared_ptr<HandElementView>& view);
    virtual void RandomizeActiveElements(const std::shared_ptr<HandElementView>& view);
    virtual void OnElementContextMenuRequest(const std::shared_ptr<HandElementView>& view);
    virtual void OnElementSelect(const std::shared_ptr<HandElementView>& view, bool isSelected);
    // The drop areas' reports.
    virtual void OnInBoundsDragOver(Transform* dragged) {}
    virtual void OnOutBoundsDragOver(Transform* dragged) {}
    virtual void OnOutBoundsDragOut(Transform* dragged) {}
    virtual void OnOutBoundsDragRelease(Transform* dragged) {}
    virtual void OnZoomEndRequest() {}

    std::shared_ptr<IInputDispatcher> _dispatcher;
    std::shared_ptr<ColorAdapter> _colordAdapter;
    std::shared_ptr<IGameScene> _gameScene;
    std::shared_ptr<HandElementView> _hoveredElement;
    std::shared_ptr<HandElementView> _zoomedElement;
    Transform* _draggableTransform = nullptr;

private:
    int32_t ContainerWidth() const;
    // One step per distinct width, in the order the widths first appear.
    std::vector<std::pair<float, float>> CalculateSteps(float room) const;
    float PointerX() const;
    void Destroy(HandElementView& view);

    int32_t _hoveredIdx = 0;
    float _hoverOffset = 0;
    bool _isHighlighted = false;
    int32_t _lastContainerWidth = 0;
    bool _enableGroups = true;
    Callback _helpCallback;
};

}  // namespace cv
