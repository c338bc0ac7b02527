#pragma once
// The hand panel's view: the elements the local player holds in the hand of their seat, as
// a row of overlapping pictures (HandElementView) at the bottom of the table screen. It
// keeps one picture per hand element and lays the row out: a spacing per picture width,
// gaps between groups of width and type, centring, the fan around the hovered picture, the
// drawing order, and the gap that opens where dragged elements will land. Beyond the layout it
// holds the row's three states (Default rests and lays out; DragMode follows a drag over or
// out of the row; Locked stands still while a picture is zoomed or a refused table element is
// over the row), the selection, flip, randomise and zoom actions, and the row's side of every
// drag: reordering, pictures dragged out to the table, and table elements taken in as
// pictures that carry the drag on (a deck as its cards).
//
// Cards popped from a dragged deck stay this row's until the seat takes them: when the seat
// refuses them they go back into their deck in their old order and the deck shows again, so
// a refused drop loses nothing. Pictures released over the table are destroyed at the next
// hand update at the latest, once the transfer has taken their elements out of the hand.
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

    // States.
    void SetState(State newState) { CurrentState = newState; }
    void Lock();
    void Unlock();
    void Reset();
    void HideElements();
    void ShowElements();
    void ToNormalState(HandElementView& view);

    // Selection and actions.
    void SelectAll();
    void DeselectAll();
    Views GetSelectedForFlip() const;
    // False for none; true when the element may be flipped (its rules and its behaviour);
    // otherwise a picture counter's interaction right decides; else false.
    static bool AllowHandFlip(const HandElementView* view);
    virtual void FlipActiveElements(const std::shared_ptr<HandElementView>& view);
    virtual void RandomizeActiveElements(const std::shared_ptr<HandElementView>& view);
    virtual void OnElementZoomRequest(const std::shared_ptr<HandElementView>& view);
    void OnZoomEndRequest();
    const std::shared_ptr<HandElementView>& ZoomedElement() const { return _zoomedElement; }

    // Drags.
    virtual void OnElementDragStarted(const std::shared_ptr<HandElementView>& view);
    virtual void OnElementDragRelease(const std::shared_ptr<HandElementView>& view, GameObject* surface);
    void DropElements(const std::shared_ptr<HandElementView>& view, GameObject* surface);
    void OnInAreaDragOver(Transform* dragged);
    void OnOutAreaDragOver(Transform* dragged);
    void OnOutAreaDragOut(Transform* dragged);
    void OnOutAreaDragRelease(Transform* dragged);
    void ProcessMovingElements(const ElementList& elements);
    void DragSceneObjectsToContainer(const ElementList& elements);
    // Pops the decks among the elements: the others in their order, then each deck's cards in
    // the order the deck gives them up. The popped cards are remembered until the drop ends.
    ElementList FilterDecks(const ElementList& elements);
    void InsertDraggable();
    void DragSceneObjectFromContainer();
    void ForceElementsRelease();
    // The pictures released over the table, waiting for their elements to leave the hand.
    const Views& ReleasedToTable() const { return _releasedToTable; }
    // How long a dropped picture takes no pointer input.
    static constexpr float DropInputDelay = 0.2f;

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

    // The pictures' reports.
    virtual void OnElementHover(bool isHovered);
    virtual void OnElementPreview(const std::shared_ptr<HandElementView>& view);
    virtual void OnElementContextMenuRequest(const std::shared_ptr<HandElementView>& view);
    virtual void OnElementSelect(const std::shared_ptr<HandElementView>& view, bool isSelected);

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
    // The grid's followers back under the dragged picture's parent, the grid back beside the row.
    void ResetDraggableContainer();
    void ScheduleDestroy(HandElementView& view);
    void DelayDrag(const std::shared_ptr<HandElementView>& view);
    // Puts the cards popped by FilterDecks back into their decks in their old order.
    void RestorePoppedDecks();
    void DestroyReleasedToTable();
    static bool OnLayer(const Transform* dragged, int32_t layer);

    struct PoppedDeck {
        std::shared_ptr<Element> Deck;
        std::vector<int32_t> OldOrder;
        ElementList Cards;
    };
    std::vector<PoppedDeck> _poppedDecks;
    Views _releasedToTable;

    int32_t _hoveredIdx = 0;
    float _hoverOffset = 0;
    bool _isHighlighted = false;
    int32_t _lastContainerWidth = 0;
    bool _enableGroups = true;
    Callback _helpCallback;
};

}  // namespace cv
