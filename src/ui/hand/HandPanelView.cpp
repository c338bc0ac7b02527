/*
 * Keeps a row of overlapping pictures in step with a seat's hand and carries pictures between the
 * row and the table. UpdateHand compares the wanted elements with the row, destroys pictures that
 * left and adds new ones; changes set IsChanged, and LayoutCycle later places and stacks the row,
 * but only in the Default state. A drag moves pictures out of Elements into ElementsToDrag until
 * DropElements or DragSceneObjectFromContainer settles them. CurrentState and ProcessSceneElement
 * decide which pointer reports count. DefaultPositions is kept as long as Elements, and Init has
 * to run first because it connects the drag areas and stores the services.
 */
#include "ui/hand/HandPanelView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "base/Log.h"
#include "core/OverlayUiExtensions.h"
#include "core/color/ColorAdapter.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/SpringPosition.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Layers.h"
#include "service/records/BehaviourInfo.h"
#include "ui/framework/DraggableElement.h"
#include "model/players/Seat.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/PictureCounterView.h"
#include "scene/elements/SceneElement.h"
#include "service/records/ManifestInfo.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/framework/UIKeyListener.h"
#include "ui/hand/HandElementView.h"
#include "ui/hand/UIDragAreaView.h"

namespace cv {
namespace {
// Turns the registry's raw pointer into a shared one through shared_from_this, so the element must
// already be owned by a shared_ptr. Null passes through as null.
std::shared_ptr<SceneElement> Shared(cv::SceneElement* element) {
    return element ? std::static_pointer_cast<cv::SceneElement>(element->shared_from_this()) : nullptr;
}

// Zero counts as positive. RepositionForInsert relies on this: the picture standing at the insert
// index moves right, out of the gap.
float Sign(int32_t value) { return value >= 0 ? 1.0f : -1.0f; }

const char* StateName(HandPanelView::State state) {
    switch (state) {
        case HandPanelView::State::Default: return "Default";
        case HandPanelView::State::DragMode: return "DragMode";
        case HandPanelView::State::Locked: return "Locked";
    }
    return "";
}

std::string NameOf(const HandElementView& view) {
    const GameObject* object = view.GetGameObject();
    return object ? object->Name() : std::string();
}

// Null when there is no current player, so callers have to check the result before they use the
// seat.
std::shared_ptr<Seat> CurrentSeat() {
    const auto& player = Model::Instance().CurrentPlayer();
    return player ? player->Seat() : nullptr;
}

// Compares by pointer, not by id, and a null element is not in the hand. DropElements uses the
// answer to tell a reorder within the row from an arrival from the table.
bool InSeatHand(const Seat& seat, const std::shared_ptr<Element>& element) {
    const auto hand = seat.Elements();
    return element && std::find(hand.begin(), hand.end(), element) != hand.end();
}

// Checks both the reported type and the real class, because FilterDecks afterwards casts to Deck
// without a further check.
bool IsDeck(const std::shared_ptr<Element>& element) {
    return element && Element::GetElementType(element) == GameElementType::Decks && std::dynamic_pointer_cast<Deck>(element);
}
}  // namespace

// Connects whatever areas, key listener and tweens are alive at this moment; one that is missing
// is skipped. The listeners capture this panel, and the resource manager argument is not used.
void HandPanelView::Init(std::shared_ptr<IResourceManager>, std::shared_ptr<IInputDispatcher> dispatcher,
                         std::shared_ptr<ColorAdapter> colorAdapter, std::shared_ptr<IGameScene> gameScene) {
    CurrentState = State::Default;
    _dispatcher = std::move(dispatcher);
    _colordAdapter = std::move(colorAdapter);
    _gameScene = std::move(gameScene);
    // Computed once from the element width; AdjustPosition and RepositionForInsert shift
    // neighbours by this amount.
    _hoverOffset = HoverOffsetMultiper * ElementSize.x;
    if (auto area = InBoundsArea.lock())
        area->OnDragOverSignal.AddListener([this](Transform* dragged) { OnInAreaDragOver(dragged); });
    if (auto area = OutBoundsArea.lock()) {
        area->OnDragOverSignal.AddListener([this](Transform* dragged) { OnOutAreaDragOver(dragged); });
        area->OnDragOutSignal.AddListener([this](Transform* dragged) { OnOutAreaDragOut(dragged); });
        area->OnDragReleaseSignal.AddListener([this](Transform* dragged) { OnOutAreaDragRelease(dragged); });
    }
    // Zoom lasts while the key is held: its release ends the zoom and unlocks the row.
    if (auto keys = KeyListener.lock()) keys->AddListener(KeyCode::Z, [this] { OnZoomEndRequest(); }, KeyState::Up, false);
    // SortZOreder reads this depth back as the base for the pictures, so changing it moves the
    // whole stack.
    if (auto container = ElementsContainer.lock()) container->SetDepth(ElementsDepth - 1);
    auto grid = DraggableContainer.lock();
    _draggableTransform = grid ? &grid->GetTransform() : nullptr;
    _zoomedElement.reset();
    for (const auto& weak : HighlightTween)
        if (auto tween = weak.lock()) tween->OnFinished.Add([this] { UpdateHighlightState(); });
    // Brings the highlight objects in line with _isHighlighted before any tween has run.
    UpdateHighlightState();
}

// Stretches the container between the two widgets. The right widget is the anchor target when both
// are given; with neither, nothing changes. Both edges are expressed as offsets from the same side
// of that one target.
void HandPanelView::InitializeAnchors(Widget* rightWidget, Widget* leftWidget) {
    auto container = ElementsContainer.lock();
    Widget* target = rightWidget ? rightWidget : leftWidget;
    GameObject* object = container ? container->GetGameObject() : nullptr;
    if (!target || !object) return;
    // The toolkit's anchor holds all four sides to one target: the edges are measured in the
    // container's parent space against that target, and the container keeps its own height.
    const Transform* parent = object->Parent() ? &object->Parent()->GetTransform() : nullptr;
    auto local = [parent](const Vec3& world) { return parent ? parent->InverseTransformPoint(world) : world; };
    auto own = container->WorldCorners();
    auto of = target->WorldCorners();
    Vec3 ownLo = local(own[0]), ownHi = local(own[2]), targetLo = local(of[0]), targetHi = local(of[2]);
    // Starting values that keep the container's edges where they are; a side is replaced below
    // only if its widget was given.
    float left = ownLo.x - targetLo.x, right = ownHi.x - targetHi.x;
    // The right edge is meant to end at the target's left side plus RightOffset. For a target from
    // 500 to 600 the offset is RightOffset - 100, and 600 plus that gives 500 + RightOffset.
    if (rightWidget) right = RightOffset - (targetHi.x - targetLo.x);
    // The left edge follows the left widget's left side even when the target is the right widget,
    // hence the subtraction of the target's own left side.
    if (leftWidget) left = local(leftWidget->WorldCorners()[0]).x - targetLo.x + LeftOffset;
    container->SetAnchor(target, left, ownLo.y - targetLo.y, right, ownHi.y - targetHi.y);
    OverlayUiExtensions::ImmidiateUpdate(*container);
}

// The anchors are brought up to date first, so the layout that IsChanged requests reads the new
// container width.
void HandPanelView::UpdateLayout(const Vec2&) {
    if (auto container = ElementsContainer.lock()) OverlayUiExtensions::ImmidiateUpdate(*container);
    IsChanged = true;
}

void HandPanelView::UpdateSeat(const std::shared_ptr<Seat>& seat) {
    if (seat) UpdateColor(seat);
}

void HandPanelView::UpdateColor(const std::shared_ptr<Seat>& seat) {
    auto sprite = HighlightSprite.lock();
    if (!sprite || !seat || !_colordAdapter) return;
    Color color = _colordAdapter->ToColor(seat->Color());
    // Takes only the seat's colour channels and keeps the sprite's current alpha.
    sprite->SetColor(Vec4(color.r, color.g, color.b, sprite->Alpha()));
}

// The reporting form of HighlightTutorial. The signal goes out while _isHighlighted still holds
// the old value; calls that would not change the state send nothing.
void HandPanelView::Highlight(bool isHighlight) {
    if (_isHighlighted == isHighlight) return;
    OnHighlightChangedSignal.Dispatch(isHighlight);
    HighlightTutorial(isHighlight);
}

// Switches the highlight without the signal. The objects are activated before the tweens play
// forward; when switching off they stay active during the reverse play, and the OnFinished
// listener added in Init deactivates them.
void HandPanelView::HighlightTutorial(bool isHighlight) {
    if (_isHighlighted == isHighlight) return;
    _isHighlighted = isHighlight;
    if (isHighlight) UpdateHighlightState();
    for (const auto& weak : HighlightTween) {
        if (auto tween = weak.lock()) {
            if (isHighlight) tween->PlayForward();
            else tween->PlayReverse();
        }
    }
}

void HandPanelView::UpdateHighlightState() {
    for (const auto& weak : HighlightTween)
        if (auto tween = weak.lock(); tween && tween->GetGameObject()) tween->GetGameObject()->SetActive(_isHighlighted);
}

void HandPanelView::SetFilter(const std::vector<GameElementType>& types) { ElementsFilter = types; }

void HandPanelView::ShowHandHelp() {
    ShowHelpSignal.Dispatch(ElementsContainer.lock(), UIHelp::Hand, false);
}

// Brings the row to the given hand. Pictures already present keep their object and place, so the
// row's order may differ from the hand's order. Null elements and those already shown are skipped,
// and the sound signal carries the number really made, not the hand's size.
void HandPanelView::UpdateHand(const ElementList& handElements) {
    // The hand update is what pictures released to the table were waiting for, so they go first.
    DestroyReleasedToTable();
    Views gone;
    // The pictures to remove are gathered in a separate list because Remove erases from Elements,
    // which would break this loop.
    for (const auto& view : Elements)
        if (std::none_of(handElements.begin(), handElements.end(),
                         [&](const auto& element) { return element == view->GameElement; }))
            gone.push_back(view);
    Remove(gone);
    int32_t made = 0;
    for (const auto& element : handElements) {
        if (!element || ViewOf(element.get())) continue;
        if (Add(element)) ++made;
    }
    if (made > 0) PlayAddElemenSoundSignal.Dispatch(made, handElements);
    DraggableInsertPosition.reset();
}

std::shared_ptr<HandElementView> HandPanelView::Add(const std::shared_ptr<Element>& element) {
    if (!element) return nullptr;
    auto view = CreateView(element);
    if (view) AddView(view);
    return view;
}

// Builds a picture for an element without putting it in the row, which lets DropElements make card
// pictures straight for the drag. The element must not be null. Returns null when the table
// object, the container or the sample is missing, and a half-built clone is destroyed before
// returning.
std::shared_ptr<HandElementView> HandPanelView::CreateView(const std::shared_ptr<Element>& element) {
    const std::string name = element->Manifest() ? element->Manifest()->ElementName : std::string();
    IGameElements* registry = _gameScene ? _gameScene->Elements() : nullptr;
    auto scene = Shared(registry ? registry->GetById(element->Id()) : nullptr);
    if (!scene) {
        Log::Error("Scene element not found for {0}", name);
        return nullptr;
    }
    auto container = ElementsContainer.lock();
    if (!container || !ElementSample) return nullptr;
    auto object = ElementSample->Instantiate(container->GetGameObject());
    if (!object) return nullptr;
    // The clone and its children, inactive ones included, take the container's layer.
    // OnOutAreaDragOver tells row pictures from table elements by layer, so a picture on another
    // layer could be ignored there.
    object->SetLayer(container->GetGameObject()->Layer());
    for (const auto& child : object->GetComponentsInChildren<Component>(true))
        child->GetGameObject()->SetLayer(container->GetGameObject()->Layer());
    object->GetTransform().SetLocalScale(Vec3(1));
    auto view = object->GetComponent<HandElementView>();
    if (!view) {
        Log::Error("Can't find HandElementView for {0}", name);
        Scene::Current().DestroyImmediate(object.get());
        return nullptr;
    }
    view->Initialize();
    view->SetElement(element);
    view->SetSize(ElementSize.x, ElementSize.y);
    // A deck is drawn with the model of its representative element, plus the deck's own mesh if it
    // has a view. Without a representative in the registry there is nothing to draw, and the clone
    // is dropped.
    if (Element::GetElementType(element) == GameElementType::Decks) {
        auto representative = element->RepresentativeElement();
        auto shown = Shared(representative && registry ? registry->GetById(representative->Id()) : nullptr);
        if (!shown) {
            Scene::Current().DestroyImmediate(object.get());
            return nullptr;
        }
        ElementView* deckView = scene->View();
        view->SetModel(shown, deckView ? deckView->Mesh() : nullptr);
    } else {
        view->SetModel(scene, nullptr);
    }
    // A new picture waits one element width beyond the container's width until the layout places
    // it: with a width of 800 and an element of 100 it starts at 900.
    view->SetLocalPosition(ElementSize.x + static_cast<float>(ContainerWidth()), 0, false);
    view->HoverChangedSignal.AddListener([this](bool hovered) { OnElementHover(hovered); });
    view->OnDragStartSignal.AddListener([this](const auto& v) { OnElementDragStarted(v); });
    view->OnReleaseSignal.AddListener([this](const auto& v, GameObject* surface) { OnElementDragRelease(v, surface); });
    view->OnDetailedViewRequestSignal.AddListener([this](const auto& v) { OnElementPreview(v); });
    view->OnZoomRequestSignal.AddListener([this](const auto& v) { OnElementZoomRequest(v); });
    view->OnFlipRequestSignal.AddListener([this](const auto& v) { FlipActiveElements(v); });
    view->OnRandomizeRequestSignal.AddListener([this](const auto& v) { RandomizeActiveElements(v); });
    view->OnShowContextMenuSignal.AddListener([this](const auto& v) { OnElementContextMenuRequest(v); });
    view->OnSelectSignal.AddListener([this](const auto& v, bool selected) { OnElementSelect(v, selected); });
    view->SetDispatcher(_dispatcher);
    // One callback object is shared by the pictures, so Destroy and ScheduleDestroy can
    // unsubscribe with the same one that was subscribed here.
    if (!_helpCallback) _helpCallback = Callback([this] { ShowHandHelp(); });
    BasePanelView::SubscribeHelp(*object, _helpCallback);
    return view;
}

void HandPanelView::AddView(const std::shared_ptr<HandElementView>& view) {
    InsertView(view, static_cast<int32_t>(Elements.size()));
}

// Puts an existing picture into the row near the wanted index; it does not change its parent. With
// groups enabled the index is first moved to where the width and type belong, and the clamp covers
// indexes that run past the end.
void HandPanelView::InsertView(const std::shared_ptr<HandElementView>& view, int32_t position) {
    if (!view) return;
    if (_enableGroups) {
        auto type = view->GameElement && view->GameElement->Manifest() ? view->GameElement->Manifest()->ElementType
                                                                       : GameElementType::Any;
        position = CorrectElementPosition(position, view->Width, type);
    }
    position = std::clamp(position, 0, static_cast<int32_t>(Elements.size()));
    Elements.insert(Elements.begin() + position, view);
    // A placeholder that keeps the two lists the same length. UpdateDefaultPositions computes all
    // the values anew before they are used to place pictures.
    DefaultPositions.push_back(0);
    IsChanged = true;
}

// Matches by element id, unlike ViewOf, which matches by address. An element without a picture
// adds a null entry, which the overload below skips.
void HandPanelView::Remove(const ElementList& elements) {
    if (elements.empty()) return;
    Views views;
    for (const auto& element : elements) {
        std::shared_ptr<HandElementView> found;
        for (const auto& view : Elements)
            if (element && view->GameElement && view->GameElement->Id() == element->Id()) found = view;
        views.push_back(found);
    }
    Remove(views);
}

// Erases the pictures from the row and destroys them. A picture that is not in the row is
// destroyed too, which DropElements needs for deck pictures that are already out of Elements.
void HandPanelView::Remove(const Views& views) {
    if (views.empty()) return;
    for (const auto& view : views) {
        if (!view) continue;
        if (auto it = std::find(Elements.begin(), Elements.end(), view); it != Elements.end()) {
            Elements.erase(it);
            if (!DefaultPositions.empty()) DefaultPositions.erase(DefaultPositions.begin());
        }
        Destroy(*view);
    }
    IsChanged = true;
}

// Does not touch Elements; callers take the picture out themselves. The hovered reference is
// dropped so that the panel does not hold on to a picture that is going away.
void HandPanelView::Destroy(HandElementView& view) {
    view.PauseAll();
    GameObject* object = view.GetGameObject();
    if (!object) return;
    if (_helpCallback) BasePanelView::UnsubscribeHelp(*object, _helpCallback);
    if (_hoveredElement.get() == &view) _hoveredElement.reset();
    Scene::Current().Destroy(object);
}

// Clears only the row: pictures being dragged and those released to the table stay in their own
// lists.
void HandPanelView::RemoveAll() {
    for (const auto& view : Elements) Destroy(*view);
    Elements.clear();
    DefaultPositions.clear();
    IsChanged = true;
}

// Takes pictures out of the row and leaves their objects alive, for a drag that goes on with them.
// IsChanged is not set here; OnElementDragStarted sets it itself.
void HandPanelView::ReleaseElements(const Views& views) {
    size_t removed = 0;
    for (const auto& view : views) {
        auto it = std::find(Elements.begin(), Elements.end(), view);
        if (!view || it == Elements.end()) {
            Log::Error("Attempt to remove element with id {0} that does not exist in Elements",
                       view && view->GameElement ? view->GameElement->Id() : 0);
            continue;
        }
        Elements.erase(it);
        ++removed;
    }
    // Only the length matters here, so values are dropped from the front whichever pictures left.
    // The minimum keeps the range valid if the list is shorter than expected.
    DefaultPositions.erase(DefaultPositions.begin(),
                           DefaultPositions.begin() + static_cast<std::ptrdiff_t>(std::min(removed, DefaultPositions.size())));
}

// The same release, but found by element address through ViewOf. Elements without a picture are
// logged and do not count towards the positions dropped.
void HandPanelView::ReleaseElements(const ElementList& elements) {
    size_t removed = 0;
    for (const auto& element : elements) {
        auto view = ViewOf(element.get());
        if (!view) {
            Log::Error("Attempt to remove element with id {0} that does not exist in Elements", element ? element->Id() : 0);
            continue;
        }
        std::erase(Elements, view);
        ++removed;
    }
    DefaultPositions.erase(DefaultPositions.begin(),
                           DefaultPositions.begin() + static_cast<std::ptrdiff_t>(std::min(removed, DefaultPositions.size())));
}

// Refreshes the first picture whose table object carries the id, then stops. Types other than the
// two counter kinds need no refresh here.
void HandPanelView::UpdateElementById(int32_t elementId) {
    for (const auto& view : Elements) {
        auto scene = view->SceneElement;
        auto element = scene ? scene->DomainElement() : nullptr;
        if (!element || element->Id() != elementId) continue;
        const GameElementType type = Element::GetElementType(element);
        if (type == GameElementType::Counters) {
            view->UpdateCounterValue();
        } else if (type == GameElementType::PictureCounters) {
            // The table object already shows the counter's current picture, so its texture is
            // copied over. If the view, mesh or material is missing, the hand picture stays as it
            // is.
            auto* pictureView = dynamic_cast<PictureCounterView*>(scene->View());
            Transform* mesh = pictureView ? pictureView->Mesh() : nullptr;
            auto from = mesh ? mesh->GetGameObject()->GetComponent<MeshRenderer>() : nullptr;
            auto to = view->MeshRenderer.lock();
            if (from && to && from->SharedMaterial()) to->GetMaterial()->SetMainTexture(from->SharedMaterial()->MainTexture());
        }
        return;
    }
}

std::shared_ptr<HandElementView> HandPanelView::GetHovered() const {
    for (const auto& view : Elements)
        if (view->IsHovered) return view;
    return nullptr;
}

HandPanelView::Views HandPanelView::GetSelected() const {
    Views selected;
    for (const auto& view : Elements)
        if (view->IsSelected) selected.push_back(view);
    return selected;
}

// Searches only the row, so a picture now in ElementsToDrag is not found.
std::shared_ptr<HandElementView> HandPanelView::ViewOf(const Element* element) const {
    for (const auto& view : Elements)
        if (view->GameElement.get() == element) return view;
    return nullptr;
}

// The clamp comes before the cast so that the value fits an int32_t, and the fraction is cut:
// 812.7 becomes 812. Without a container the width is 0.
int32_t HandPanelView::ContainerWidth() const {
    auto container = ElementsContainer.lock();
    if (!container) return 0;
    // An anchored width may be anything a float holds; the row counts whole units of it.
    return static_cast<int32_t>(std::clamp(container->Width(), 0.0f, 1e9f));
}

// Runs the pending layout. In DragMode or Locked the flag stays set, so the work is postponed
// until the state is Default again rather than lost.
void HandPanelView::LayoutCycle() {
    if (int32_t width = ContainerWidth(); width != _lastContainerWidth) {
        IsChanged = true;
        _lastContainerWidth = width;
    }
    if (!IsChanged || CurrentState != State::Default) return;
    // Cleared before the work, so a change reported while the pictures move asks for another pass.
    IsChanged = false;
    _hoveredElement = GetHovered();
    AdjustPosition();
    // With nothing hovered, _hoveredIdx keeps its last value and the stacking stays centred on
    // that index.
    if (_hoveredElement) {
        auto it = std::find(Elements.begin(), Elements.end(), _hoveredElement);
        _hoveredIdx = static_cast<int32_t>(it - Elements.begin());
    }
    SortZOreder(_hoveredIdx);
}

// Finds, for each distinct width, the distance between neighbouring centres. The room is shared by
// total width: with three pictures of 100 and two of 50 in a room of 300, the shares are 225 and
// 75, giving (225 - 100) / 2 = 62.5 and (75 - 50) / 1 = 25 before the limits MinStep and width
// times MaxDensity apply.
std::vector<std::pair<float, float>> HandPanelView::CalculateSteps(float room) const {
    std::vector<std::pair<float, int32_t>> counts;
    float total = 0;
    for (const auto& view : Elements) {
        total += view->Width;
        // Exact float comparison works because equal widths are copies of the same stored value;
        // stepOf looks them up in the same way.
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == view->Width; });
        if (it == counts.end()) counts.emplace_back(view->Width, 1);
        else ++it->second;
    }
    std::vector<std::pair<float, float>> steps;
    for (const auto& [w, c] : counts) {
        const float upper = w * MaxDensity;
        const float share = total > 0 ? (w * static_cast<float>(c) / total) * room : 0;
        float step;
        if (c == 1) {
            // No quotient for a single picture: the sign of its share's excess decides.
            step = share - w >= 0 ? upper : MinStep;
        } else {
            // One picture's full width is set aside, and the remaining share is spread over the c
            // - 1 steps between c pictures.
            float raw = (share - w) / static_cast<float>(c - 1);
            step = raw < MinStep ? MinStep : (raw > upper ? upper : raw);
        }
        steps.emplace_back(w, step);
    }
    return steps;
}

// Computes the centre of each picture, measured from the container's left edge. widthOffset is
// room held back for the spread around a hovered picture or for an insert gap.
void HandPanelView::UpdateDefaultPositions(float widthOffset) {
    const size_t n = Elements.size();
    DefaultPositions.resize(n);
    // The early return also protects groups.size() - 1 below, which would wrap round for an empty
    // set.
    if (n == 0) return;
    std::set<std::pair<GameElementType, float>> groups;
    for (const auto& view : Elements) groups.emplace(Element::GetElementType(view->GameElement), view->Width);
    const float W = static_cast<float>(ContainerWidth());
    const float room =
        W - widthOffset - (_enableGroups ? static_cast<float>(groups.size() - 1) * GroupGap : 0.0f);
    const auto steps = CalculateSteps(room);
    auto stepOf = [&](float w) {
        for (const auto& [width, step] : steps)
            if (width == w) return step;
        return MinStep;
    };
    DefaultPositions[0] = (Elements[0]->Width + widthOffset) / 2;
    for (size_t i = 1; i < n; ++i) {
        const auto& prev = *Elements[i - 1];
        const auto& cur = *Elements[i];
        float d = stepOf(cur.Width);
        // A gap goes wherever the width drops or the type changes. With the row ordered as
        // CorrectElementPosition keeps it, that happens once between neighbouring groups, matching
        // the gaps already taken off the room.
        if (_enableGroups && (prev.Width > cur.Width || Element::GetElementType(prev.GameElement) !=
                                                            Element::GetElementType(cur.GameElement)))
            d += GroupGap;
        DefaultPositions[i] = DefaultPositions[i - 1] + d;
    }
    // Half of the unused width, used to centre the row. With a width of 800, no offset and three
    // pictures of 100 at 50, 125 and 200, c is (800 - 200 - 50) / 2 = 275, so the centres become
    // 325, 400 and 475. A row that is too wide gives a negative c and stays at the left edge.
    const float c = (W - DefaultPositions[n - 1] - Elements[n - 1]->Width / 2 - widthOffset) / 2;
    if (c > 0)
        for (float& p : DefaultPositions) p += c;
}

// Moves the pictures to their places, opening space around the hovered one. It uses
// _hoveredElement as last stored and does not look for a new hover; LayoutCycle does that first.
void HandPanelView::AdjustPosition() {
    auto hovered = _hoveredElement;
    auto it = hovered ? std::find(Elements.begin(), Elements.end(), hovered) : Elements.end();
    if (it != Elements.end()) {
        const int32_t k = static_cast<int32_t>(it - Elements.begin());
        // Reserving twice the offset puts the first centre at least one offset further right, so
        // pushing the left neighbours back by one offset keeps them within the container.
        UpdateDefaultPositions(2 * _hoverOffset);
        for (int32_t i = 0; i < static_cast<int32_t>(Elements.size()); ++i) {
            if (i == k) Elements[i]->PushFront(DefaultPositions[i]);
            else Elements[i]->PushBack(DefaultPositions[i] + _hoverOffset * Sign(i - k));
        }
        return;
    }
    UpdateDefaultPositions(0);
    for (size_t i = 0; i < Elements.size(); ++i) Elements[i]->PushBack(DefaultPositions[i]);
}

// Stacks the row so that the target is in front and depth falls off from it. For five pictures and
// target 2 the values of d are 2, 1, 0, 3, 4: no two are equal for a target inside the row, so no
// two pictures share a depth.
void HandPanelView::SortZOreder(int32_t targetIdx) {
    auto container = ElementsContainer.lock();
    const int32_t n = static_cast<int32_t>(Elements.size());
    const int32_t base = (container ? container->Depth() : 0) + n;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t d = i <= targetIdx ? targetIdx - i : i;
        Elements[i]->SetDepth(base - d, base + d);
    }
    Log::Debug(">>>>>> SetZOrder: " + std::to_string(targetIdx));
}

// Gives the pointer's place measured from the container's left edge, the same scale as
// DefaultPositions, so that the two can be compared.
float HandPanelView::PointerX() const {
    auto container = ElementsContainer.lock();
    if (!container) return 0;
    Vec3 world = UICamera::ScreenToWorldPoint(OverlayUiHelper::RelativeCamera(), Vec3(UICamera::LastEventPosition(), 0));
    return container->GetTransform().InverseTransformPoint(world).x - container->LocalMin().x;
}

// Opens a gap under the pointer while pictures are dragged over the row. A first layout with one
// picture's width reserved finds the insert index; a second, wider one places the pictures on both
// sides of it.
void HandPanelView::RepositionForInsert() {
    UpdateDefaultPositions(ElementSize.x);
    const float x = PointerX();
    int32_t e = -1;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < DefaultPositions.size(); ++i) {
        float p = DefaultPositions[i];
        // The comparison uses squares: with the pointer at 100 and centres at 50, 125 and 200 the
        // distances are 7500, 5625 and 30000, so index 1 is chosen.
        float distance = std::fabs(x * x - p * p);
        if (distance < best) {
            best = distance;
            e = static_cast<int32_t>(i);
        }
    }
    // The index runs from 0 to the number of pictures: an empty row gives 0, and a pointer beyond
    // the last centre gives the place after the last picture.
    int32_t g = e < 0 ? 0 : e;
    if (e >= 0 && e == static_cast<int32_t>(DefaultPositions.size()) - 1 &&
        x * x > DefaultPositions.back() * DefaultPositions.back())
        g = e + 1;
    _hoveredIdx = g;
    // While the pointer stays over the same gap the pictures are not pushed again. An unset
    // position differs from any index, so the first call in a drag goes through.
    if (DraggableInsertPosition == g) return;
    DraggableInsertPosition = g;
    UpdateDefaultPositions(ElementSize.x + 2 * _hoverOffset);
    for (int32_t j = 0; j < static_cast<int32_t>(Elements.size()); ++j)
        Elements[j]->PushBack(DefaultPositions[j] + _hoverOffset * Sign(j - g));
    SortZOreder(g);
}

// Keeps the row ordered by falling width, with equal types side by side within a width. Pictures
// of the asked width occupy the range from lo up to, but not including, hi: with widths 100, 100,
// 60, 60 a width of 60 gives 2 and 4. The wanted position is then limited to the part of that
// range that fits the type.
int32_t HandPanelView::CorrectElementPosition(int32_t position, float width, GameElementType type) const {
    const int32_t n = static_cast<int32_t>(Elements.size());
    int32_t lo = n, hi = n;
    for (int32_t i = 0; i < n; ++i)
        if (Elements[i]->Width <= width) {
            lo = i;
            break;
        }
    for (int32_t i = 0; i < n; ++i)
        if (Elements[i]->Width < width) {
            hi = i;
            break;
        }
    int32_t low = lo, high = hi;
    if (n > 0 && lo <= hi) {
        auto typeAt = [&](int32_t i) { return Element::GetElementType(Elements[i]->GameElement); };
        int32_t a = -1;
        for (int32_t i = lo; i <= hi && i < n; ++i)
            if (typeAt(i) == type) {
                a = i;
                break;
            }
        if (a >= 0) {
            int32_t b = a;
            while (b + 1 <= hi && b + 1 < n && typeAt(b + 1) == type) ++b;
            low = a;
            high = b;
        } else {
            // No picture of the type within its width: it goes to the end of the width's range,
            // which keeps the widths descending and the pictures of each type together.
            low = high = hi;
        }
    }
    if (position < low) return low;
    if (position > high) return high;
    return position;
}

// Both entering and leaving change the layout, since the space around the hovered picture opens or
// closes.
void HandPanelView::OnElementHover(bool isHovered) {
    IsChanged = true;
    OnFocusChangedSignal.Dispatch(isHovered);
}

void HandPanelView::OnElementPreview(const std::shared_ptr<HandElementView>& view) {
    if (view) ElementPreviewRequestSignal.Dispatch(view->GameElement);
}

void HandPanelView::OnElementContextMenuRequest(const std::shared_ptr<HandElementView>&) {
    ElementContextMenuSignal.Dispatch();
}

void HandPanelView::OnElementSelect(const std::shared_ptr<HandElementView>& view, bool isSelected) {
    ElementSelectSignal.Dispatch(view, isSelected);
}

// Stops the layout and also closes the gate for table elements. Unlock does not reopen that gate;
// OnInAreaDragOver does when an element next enters.
void HandPanelView::Lock() {
    ProcessSceneElement = false;
    CurrentState = State::Locked;
}

// Leaves only the Locked state, so a call during a drag does not end DragMode.
void HandPanelView::Unlock() {
    if (CurrentState == State::Locked) CurrentState = State::Default;
}

void HandPanelView::Reset() {
    _zoomedElement.reset();
    Unlock();
    Highlight(false);
}

void HandPanelView::HideElements() {
    for (const auto& view : Elements) view->HideElement();
}

void HandPanelView::ShowElements() {
    for (const auto& view : Elements) view->ShowElement();
}

// Writes IsSelected directly instead of going through SetSelect. A caller that needs the selection
// must collect it first, as OnElementDragStarted does.
void HandPanelView::ToNormalState(HandElementView& view) {
    view.ProcessHover(false);
    view.IsSelected = false;
}

// Places the pictures at once through AdjustPosition instead of waiting for the next LayoutCycle.
void HandPanelView::SelectAll() {
    for (const auto& view : Elements)
        if (!view->IsSelected) view->SetSelect(true);
    AdjustPosition();
}

void HandPanelView::DeselectAll() {
    for (const auto& view : Elements)
        if (view->IsSelected) view->SetSelect(false);
    AdjustPosition();
}

// A flip needs the permission of both the element and its behaviour record. Picture counters have
// a second way in: permission to interact is enough.
bool HandPanelView::AllowHandFlip(const HandElementView* view) {
    const auto& element = view ? view->GameElement : nullptr;
    if (!element) return false;
    if (element->AllowFlip() && element->ConstBehaviour().AllowFlip) return true;
    if (element->GetElementType() == GameElementType::PictureCounters) return element->AllowInteract();
    return false;
}

HandPanelView::Views HandPanelView::GetSelectedForFlip() const {
    Views chosen;
    for (const auto& view : GetSelected())
        if (AllowHandFlip(view.get())) chosen.push_back(view);
    return chosen;
}

// Flips the selected and hovered pictures as well as the asking one. They are collected before the
// first flip, so a flip that alters hover or selection cannot change the set. One signal is sent
// for the group, with the first flipped element in row order.
void HandPanelView::FlipActiveElements(const std::shared_ptr<HandElementView>& asking) {
    Views flipped;
    for (const auto& view : Elements)
        if ((view->IsSelected || view->IsHovered || view == asking) && AllowHandFlip(view.get())) flipped.push_back(view);
    for (const auto& view : flipped) view->Flip();
    if (!flipped.empty()) ElementFlipRequestSignal.Dispatch(flipped.front()->GameElement);
}

// Works on selected and hovered pictures; the asking picture counts only if it is one of them. As
// with flipping, one signal stands for the whole group.
void HandPanelView::RandomizeActiveElements(const std::shared_ptr<HandElementView>&) {
    Views chosen;
    for (const auto& view : Elements)
        if (view->IsSelected || view->IsHovered) chosen.push_back(view);
    for (const auto& view : chosen) view->Randomize();
    if (!chosen.empty()) ElementRandomizeRequestSignal.Dispatch(chosen.front()->GameElement);
}

// Accepts one zoom at a time and only from the Default state, so a drag cannot turn into a zoom.
// Locking the row also holds back the layout while the picture is enlarged.
void HandPanelView::OnElementZoomRequest(const std::shared_ptr<HandElementView>& view) {
    if (_zoomedElement || !view || CurrentState != State::Default) return;
    CurrentState = State::Locked;
    ProcessSceneElement = false;
    _zoomedElement = view;
    view->Zoom();
    ElementZoomRequestSignal.Dispatch(view->GameElement);
}

// Also called when no zoom is running, since it is tied to a key release; then it does nothing.
// IsChanged makes the row settle again after the lock.
void HandPanelView::OnZoomEndRequest() {
    if (!_zoomedElement) return;
    _zoomedElement->Unzoom();
    Unlock();
    IsChanged = true;
    _zoomedElement.reset();
}

// Turns the pressed picture and the other selected or hovered ones into one dragged group. The
// pressed picture comes first in ElementsToDrag and carries the others through the grid.
void HandPanelView::OnElementDragStarted(const std::shared_ptr<HandElementView>& view) {
    auto grid = DraggableContainer.lock();
    if (!view || !grid) return;
    ElementsToDrag.clear();
    for (const auto& other : Elements)
        if (other != view && (other->IsSelected || other->IsHovered)) ElementsToDrag.push_back(other);
    // Must follow the loop above, because it clears the very flags by which the followers were
    // chosen.
    for (const auto& other : Elements) ToNormalState(*other);
    ElementsToDrag.insert(ElementsToDrag.begin(), view);
    std::string names;
    for (const auto& dragged : ElementsToDrag) names += (names.empty() ? "" : ", ") + NameOf(*dragged);
    Log::Debug("<color=white>OnElementDragStarted: {0}, ElementsToDrag {1}</color>", NameOf(*view), names);
    ReleaseElements(ElementsToDrag);
    _hoveredIdx = 0;
    auto container = ElementsContainer.lock();
    // Lifts the group above the row. With container depth 10, four pictures left and three
    // dragged, the leader gets 18 and the followers 17 and 16, while the front picture of the row
    // reaches 14.
    const int32_t depth = (container ? container->Depth() : 0) + static_cast<int32_t>(Elements.size()) +
                          static_cast<int32_t>(ElementsToDrag.size()) + 1;
    // Hanging the grid under the leader makes the followers move with it, fanned out by a tenth of
    // a picture's width.
    grid->GetGameObject()->SetParent(view->GetGameObject(), false);
    grid->CellWidth = 0.1f * ElementSize.x;
    grid->GetTransform().SetLocalPosition(Vec3(grid->CellWidth, 0, 0));
    grid->GetTransform().SetLocalScale(Vec3(1));
    for (size_t i = 1; i < ElementsToDrag.size(); ++i) ElementsToDrag[i]->SetParent(grid->GetTransform());
    for (const auto& dragged : ElementsToDrag) dragged->PauseAll();
    view->SetDepth(depth, 0);
    for (size_t k = 1; k < ElementsToDrag.size(); ++k) {
        ElementsToDrag[k]->SetScale(1);
        ElementsToDrag[k]->SetDepth(depth - static_cast<int32_t>(k), static_cast<int32_t>(k));
    }
    grid->Reposition();
    // The flag waits through DragMode, when LayoutCycle does nothing, and is served once the state
    // is Default again.
    IsChanged = true;
    CurrentState = State::DragMode;
}

void HandPanelView::OnElementDragRelease(const std::shared_ptr<HandElementView>& view, GameObject* surface) {
    Log::Debug(">>> OnElementDragRelease.");
    DropElements(view, surface);
}

// Settles a drag by state. In DragMode the group is over the row: elements already in the seat's
// hand are put back at the gap, others are offered to the hand. In Default it goes back to the row
// or is left to the table. Whatever the case, the drag's lists are emptied at the end.
void HandPanelView::DropElements(const std::shared_ptr<HandElementView>& view, GameObject* surface) {
    Log::Debug("OnElementDragRelease: element {0}, CurrentState {1}", view ? NameOf(*view) : std::string(),
               StateName(CurrentState));
    // The grid hangs under the leader since the drag began, so it is detached before any picture
    // is placed or destroyed.
    ResetDraggableContainer();
    // The next drag's followers slide into their places behind the dragged picture.
    if (auto grid = DraggableContainer.lock()) grid->AnimateSmoothly = true;
    auto seat = CurrentSeat();
    if (CurrentState == State::DragMode) {
        if (!seat) {
            Log::Error("DropElements: Seat is null");
        } else if (view && InSeatHand(*seat, view->GameElement)) {
            InsertDraggable();
        } else {
            if (std::any_of(ElementsToDrag.begin(), ElementsToDrag.end(), [](const auto& v) { return IsDeck(v->GameElement); })) {
                // Read before the deck pictures are removed, since the leader itself may be a
                // deck.
                const Vec3 point = ElementsToDrag.front()->GetDragPoint();
                Views decks, others;
                for (const auto& dragged : ElementsToDrag) (IsDeck(dragged->GameElement) ? decks : others).push_back(dragged);
                ElementList deckElements;
                for (const auto& deck : decks) deckElements.push_back(deck->GameElement);
                // The deck pictures give way to pictures of their cards, which start at the drag
                // point. From here on the group holds cards, and the hand is offered cards instead
                // of decks.
                ElementsToDrag = others;
                for (const auto& card : FilterDecks(deckElements)) {
                    if (auto made = CreateView(card)) {
                        ElementsToDrag.push_back(made);
                        made->SetPosition(point);
                    }
                }
                Remove(decks);
            }
            ElementList elements;
            for (const auto& dragged : ElementsToDrag) elements.push_back(dragged->GameElement);
            // The popped decks are still recorded during this call, so a listener that refuses the
            // elements can call DragSceneObjectFromContainer and have the decks rebuilt.
            ElementsDraggedToHand.Dispatch(elements);
        }
    } else if (CurrentState == State::Default) {
        if (!seat) {
            Log::Error("DropElements: Seat is null");
        } else if (!seat->IsAbleToTransfer() || !surface) {
            // With no surface, or a seat that may not transfer, the pictures return to the start
            // of the row, subject to the grouping.
            DraggableInsertPosition = 0;
            InsertDraggable();
        } else {
            // The table takes these elements through the global drop listener; the pictures wait
            // for the hand's update that follows, which destroys them.
            for (const auto& dragged : ElementsToDrag) _releasedToTable.push_back(dragged);
        }
    }
    DraggableInsertPosition.reset();
    ProcessSceneElement = false;
    for (const auto& dragged : ElementsToDrag) DelayDrag(dragged);
    ElementsToDrag.clear();
    // The drop is settled, so the records go; after this the popped cards can no longer be
    // returned to their decks from here.
    _poppedDecks.clear();
    CurrentState = State::Default;
    Highlight(false);
}

// Keeps a dropped picture from being picked up again at once by disabling its button for
// DropInputDelay seconds. A button that is already disabled is left alone, so this does not enable
// something switched off for another reason.
void HandPanelView::DelayDrag(const std::shared_ptr<HandElementView>& view) {
    auto button = view ? view->ElementButton.lock() : nullptr;
    if (!button || !button->Enabled() || IsDestroyed()) return;
    // A disabled button is no hit rectangle: the dropped picture takes no pointer input.
    button->SetEnabled(false);
    std::weak_ptr<Widget> weak = button;
    // The weak pointer is passed as a parameter, not captured: a coroutine copies its parameters
    // into its frame, while captures would end with this temporary lambda. Being weak, it lets the
    // picture be destroyed during the wait.
    StartRoutine([](std::weak_ptr<Widget> widget) -> Routine {
        co_yield Wait::Seconds(DropInputDelay);
        if (auto alive = widget.lock(); alive && !alive->IsDestroyed()) alive->SetEnabled(true);
    }(weak));
}

// Puts the dragged pictures at consecutive indexes from the gap: for gap 2 and three pictures it
// asks for 2, 3 and 4, and InsertView may correct each. Without a gap it starts at 0. The caller
// still has to clear ElementsToDrag.
void HandPanelView::InsertDraggable() {
    Log::Debug(">>> InsertDraggable.");
    int32_t position = DraggableInsertPosition.value_or(0);
    auto container = ElementsContainer.lock();
    ElementList elements;
    for (const auto& view : ElementsToDrag) {
        InsertView(view, position++);
        view->ResetRotation(true);
        if (container) view->SetParent(container->GetTransform());
        elements.push_back(view->GameElement);
    }
    PlayAddElemenSoundSignal.Dispatch(static_cast<int32_t>(ElementsToDrag.size()), elements);
}

// Hands the dragged group back to the table by id and disposes of its pictures. Cards popped from
// a deck are left out and the deck's id stands for them: card 5 with deck 9, popped into 11 and
// 12, gives 5 and 9.
void HandPanelView::DragSceneObjectFromContainer() {
    std::vector<int32_t> ids;
    for (const auto& view : ElementsToDrag)
        if (view->GameElement && std::none_of(_poppedDecks.begin(), _poppedDecks.end(), [&](const PoppedDeck& popped) {
                return std::find(popped.Cards.begin(), popped.Cards.end(), view->GameElement) != popped.Cards.end();
            }))
            ids.push_back(view->GameElement->Id());
    // Cards popped from a deck the hand did not take go back as the deck they came from.
    for (const auto& popped : _poppedDecks) ids.push_back(popped.Deck->Id());
    // Runs after the ids are collected, because it empties the records, and before the signal, so
    // that listeners find the decks whole.
    RestorePoppedDecks();
    NotifySceneElementDragOutUISignal.Dispatch(ids);
    ResetDraggableContainer();
    // ScheduleDestroy deactivates its object, so this test passes over a picture that has already
    // been scheduled.
    for (const auto& view : ElementsToDrag)
        if (auto* object = view->GetGameObject(); object && object->ActiveInHierarchy()) ScheduleDestroy(*view);
    DraggableInsertPosition.reset();
    ElementsToDrag.clear();
    CurrentState = State::Default;
}

// Rebuilds each popped deck, showing the cards' table objects again before pushing them. The cards
// are sorted by the remembered member ids: with an old order of 3, 7, 5, popped cards 5, 7, 3 go
// back as 3, 7, 5. A card not in the old order would sort last.
void HandPanelView::RestorePoppedDecks() {
    IGameElements* registry = _gameScene ? _gameScene->Elements() : nullptr;
    for (const auto& popped : _poppedDecks) {
        ElementList cards = popped.Cards;
        std::stable_sort(cards.begin(), cards.end(), [&](const auto& a, const auto& b) {
            auto at = [&](const std::shared_ptr<Element>& card) {
                return std::find(popped.OldOrder.begin(), popped.OldOrder.end(), card->Id()) - popped.OldOrder.begin();
            };
            return at(a) < at(b);
        });
        for (const auto& card : cards)
            if (SceneElement* scene = registry ? registry->GetById(card->Id()) : nullptr)
                if (scene->GetGameObject()) scene->GetGameObject()->SetActive(true);
        auto deck = std::static_pointer_cast<Deck>(popped.Deck);
        // The deck is empty now, so pushing the cards in their old member order rebuilds it.
        if (!deck->Push(cards)) Log::Error("Cards popped from deck {0} could not go back into it", deck->Id());
        deck->Show();
    }
    _poppedDecks.clear();
}

// Empties the grid, passing its children to the object it hangs under, and moves it back beside
// the container. The loop runs over a copy because SetParent changes the child list.
void HandPanelView::ResetDraggableContainer() {
    auto grid = DraggableContainer.lock();
    if (!grid) return;
    GameObject* gridObject = grid->GetGameObject();
    GameObject* parent = gridObject->Parent();
    for (const auto& child : std::vector<std::shared_ptr<GameObject>>(gridObject->Children())) {
        // A follower still sliding to its cell stops: the row places it from here on.
        if (auto spring = child->GetComponent<SpringPosition>()) spring->SetEnabled(false);
        child->SetParent(parent);
    }
    auto container = ElementsContainer.lock();
    if (container && container->GetGameObject()->Parent()) gridObject->SetParent(container->GetGameObject()->Parent());
}

// Differs from Destroy in hiding the picture at once, so it is out of sight as soon as the table
// element takes over.
void HandPanelView::ScheduleDestroy(HandElementView& view) {
    GameObject* object = view.GetGameObject();
    if (!object) return;
    if (_helpCallback) BasePanelView::UnsubscribeHelp(*object, _helpCallback);
    object->SetActive(false);
    view.PauseAll();
    Scene::Current().Destroy(object);
}

// The list is moved out and cleared before the loop, so a call that comes back here during
// destruction finds nothing to destroy twice. Pictures already destroyed elsewhere are skipped.
void HandPanelView::DestroyReleasedToTable() {
    auto released = std::move(_releasedToTable);
    _releasedToTable.clear();
    for (const auto& view : released)
        if (!view->IsDestroyed()) Destroy(*view);
}

// Ends a running drag from code. The leader is held in a local shared pointer because DropElements
// clears ElementsToDrag while still using it.
void HandPanelView::ForceElementsRelease() {
    if (CurrentState != State::DragMode || ElementsToDrag.empty()) return;
    auto first = ElementsToDrag.front();
    auto draggable = first->GetGameObject() ? first->GetGameObject()->GetComponent<DraggableElement>() : nullptr;
    if (!draggable) return;
    draggable->ForceRelease();
    // The release reaches the row through the picture's own report; a picture that did not
    // report it still ends its drag here.
    if (!ElementsToDrag.empty()) DropElements(first, nullptr);
}

bool HandPanelView::OnLayer(const Transform* dragged, int32_t layer) {
    const GameObject* object = dragged ? dragged->GetGameObject() : nullptr;
    return object && object->Layer() == layer;
}

// A table element has come over the row. This opens the gate that ProcessMovingElements checks;
// pictures on other layers are ignored.
void HandPanelView::OnInAreaDragOver(Transform* dragged) {
    if (!OnLayer(dragged, Layers::Default)) return;
    ProcessSceneElement = true;
    NotifySceneElementEnteredUISignal.Dispatch();
}

// Row pictures dragged over the area keep or regain DragMode, and the insert gap follows the
// pointer.
void HandPanelView::OnOutAreaDragOver(Transform* dragged) {
    if (!OnLayer(dragged, Layers::UI)) return;
    CurrentState = State::DragMode;
    RepositionForInsert();
}

// Handles a drag leaving the row. Dragged pictures become table elements again, unless the row is
// locked; with nothing dragged, a refused table element has left and the hidden row is shown
// again. A player who may not interact with the scene cannot pull pictures out.
void HandPanelView::OnOutAreaDragOut(Transform*) {
    const auto& player = Model::Instance().CurrentPlayer();
    if (!player || !player->AbleInteractWithScene()) return;
    if (!ElementsToDrag.empty() && CurrentState != State::Locked) {
        Highlight(false);
        DraggableInsertPosition.reset();
        // The state and the flag are set so that the row closes its gap at the next LayoutCycle.
        CurrentState = State::Default;
        IsChanged = true;
        DragSceneObjectFromContainer();
        ProcessSceneElement = false;
    } else if (!ElementsToDrag.empty()) {
        CurrentState = State::Default;
        ShowElements();
    } else {
        if (CurrentState == State::Locked) CurrentState = State::Default;
        ShowElements();
    }
}

// A refused table element was let go over the row: nothing is taken, and the row is unlocked and
// shown.
void HandPanelView::OnOutAreaDragRelease(Transform*) {
    if (!ElementsToDrag.empty() || CurrentState != State::Locked) return;
    CurrentState = State::Default;
    ShowElements();
}

// Answers table elements moving over the row. The group is taken whole or not at all: a single
// null element or type outside ElementsFilter refuses it, and an empty filter refuses everything.
void HandPanelView::ProcessMovingElements(const ElementList& elements) {
    if (elements.empty() || !ProcessSceneElement) return;
    std::string ids;
    for (const auto& element : elements) ids += (ids.empty() ? "" : ", ") + std::to_string(element ? element->Id() : 0);
    Log::Debug("<color=white>ProcessMovingElements {0} to hand.</color>", ids);
    auto allowed = [this](const std::shared_ptr<Element>& element) {
        auto type = element && element->Manifest() ? element->Manifest()->ElementType : GameElementType::Any;
        return element && std::find(ElementsFilter.begin(), ElementsFilter.end(), type) != ElementsFilter.end();
    };
    auto refused = std::find_if_not(elements.begin(), elements.end(), allowed);
    if (refused == elements.end()) {
        Highlight(true);
        CurrentState = State::DragMode;
        std::vector<int32_t> overIds;
        for (const auto& element : elements) overIds.push_back(element->Id());
        NotifySceneElementDragOverUISignal.Dispatch(overIds);
        DragSceneObjectsToContainer(elements);
        RepositionForInsert();
        return;
    }
    // The state check makes hiding a one-time step, although moves may be reported repeatedly.
    if (CurrentState != State::Locked) {
        CurrentState = State::Locked;
        ProcessSceneElement = false;
        HideElements();
    }
    const auto& element = *refused;
    Log::Debug("Element {0} not allowed for hand. Id {1}, type {2}",
               element && element->Manifest() ? element->Manifest()->ElementName : std::string(), element ? element->Id() : 0,
               element && element->Manifest() ? element->Manifest()->ElementType : GameElementType::Any);
}

// Makes pictures for table elements and continues the pointer's drag with them. The pictures join
// the row first, and the drag start then takes them out of it again.
void HandPanelView::DragSceneObjectsToContainer(const ElementList& elements) {
    // Clears the hand's own selection, otherwise OnElementDragStarted would take those pictures
    // along with the new ones.
    for (const auto& view : Elements) ToNormalState(*view);
    // The pictures made from table elements start at the drag point together: no spring.
    if (auto grid = DraggableContainer.lock()) grid->AnimateSmoothly = false;
    Views made;
    std::shared_ptr<HandElementView> last;
    for (const auto& element : elements) {
        last = Add(element);
        if (!last) continue;
        Log::Debug("<color=green>DragSceneObjectsToContainer: id {0}. name {1}</color>", element->Id(), NameOf(*last));
        // Marks the new picture as a follower: OnElementDragStarted gathers the selected pictures
        // around the leader.
        last->IsSelected = true;
        made.push_back(last);
    }
    if (!last) {
        Log::Error("Failed DragSceneObjectsToContainer");
        return;
    }
    const Vec3 point = last->GetDragPoint();
    for (const auto& view : made) view->SetPosition(point);
    // The pointer's drag of the table element goes on as the drag of the last new picture.
    GameObject* object = last->GetGameObject();
    PointerEventSystem::Instance().HandOverDrag(object);
    if (auto draggable = object->GetComponent<DraggableElement>()) draggable->StartDragging();
    last->OnDragStart();
}

// Replaces decks by their cards. Other elements keep their order and come first, then the cards
// deck by deck: a deck holding 11 and 12 followed by card 5 gives 5, 11, 12. What was popped is
// recorded for RestorePoppedDecks.
HandPanelView::ElementList HandPanelView::FilterDecks(const ElementList& elements) {
    ElementList result, popped;
    std::vector<std::shared_ptr<Deck>> decks;
    for (const auto& element : elements) {
        if (IsDeck(element)) decks.push_back(std::static_pointer_cast<Deck>(element));
        else result.push_back(element);
    }
    IGameElements* registry = _gameScene ? _gameScene->Elements() : nullptr;
    for (const auto& deck : decks) {
        // The braced values are evaluated from left to right, so the member order is read before
        // PopAllElements empties the deck.
        PoppedDeck record{deck, deck->Elements(), deck->PopAllElements()};
        for (const auto& card : record.Cards) {
            // The popped cards' table objects are hidden while their pictures stand for them;
            // RestorePoppedDecks shows them again if the deck is rebuilt.
            if (SceneElement* scene = registry ? registry->GetById(card->Id()) : nullptr)
                if (scene->GetGameObject()) scene->GetGameObject()->SetActive(false);
            popped.push_back(card);
        }
        // A deck that was already empty leaves no record, so there is nothing to rebuild for it.
        if (!record.Cards.empty()) _poppedDecks.push_back(std::move(record));
    }
    ModelExtensions::DeselectElements(&Model::Instance(), popped);
    result.insert(result.end(), popped.begin(), popped.end());
    return result;
}

// Drops the panel's references to its pictures without destroying the objects, then lets the base
// class finish.
void HandPanelView::OnDestroy() {
    Elements.clear();
    ElementsToDrag.clear();
    _releasedToTable.clear();
    _poppedDecks.clear();
    _hoveredElement.reset();
    _zoomedElement.reset();
    BasePanelView::OnDestroy();
}

}  // namespace cv
