#include "ui/hand/HandPanelView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "base/Log.h"
#include "core/OverlayUiExtensions.h"
#include "core/color/ColorAdapter.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/elements/Element.h"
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
std::shared_ptr<SceneElement> Shared(cv::SceneElement* element) {
    return element ? std::static_pointer_cast<cv::SceneElement>(element->shared_from_this()) : nullptr;
}

float Sign(int32_t value) { return value >= 0 ? 1.0f : -1.0f; }
}  // namespace

void HandPanelView::Init(std::shared_ptr<IResourceManager>, std::shared_ptr<IInputDispatcher> dispatcher,
                         std::shared_ptr<ColorAdapter> colorAdapter, std::shared_ptr<IGameScene> gameScene) {
    CurrentState = State::Default;
    _dispatcher = std::move(dispatcher);
    _colordAdapter = std::move(colorAdapter);
    _gameScene = std::move(gameScene);
    _hoverOffset = HoverOffsetMultiper * ElementSize.x;
    if (auto area = InBoundsArea.lock())
        area->OnDragOverSignal.AddListener([this](Transform* dragged) { OnInBoundsDragOver(dragged); });
    if (auto area = OutBoundsArea.lock()) {
        area->OnDragOverSignal.AddListener([this](Transform* dragged) { OnOutBoundsDragOver(dragged); });
        area->OnDragOutSignal.AddListener([this](Transform* dragged) { OnOutBoundsDragOut(dragged); });
        area->OnDragReleaseSignal.AddListener([this](Transform* dragged) { OnOutBoundsDragRelease(dragged); });
    }
    if (auto keys = KeyListener.lock()) keys->AddListener(KeyCode::Z, [this] { OnZoomEndRequest(); }, KeyState::Up, false);
    if (auto container = ElementsContainer.lock()) container->SetDepth(ElementsDepth - 1);
    auto grid = DraggableContainer.lock();
    _draggableTransform = grid ? &grid->GetTransform() : nullptr;
    _zoomedElement.reset();
    for (const auto& weak : HighlightTween)
        if (auto tween = weak.lock()) tween->OnFinished.Add([this] { UpdateHighlightState(); });
    UpdateHighlightState();
}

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
    float left = ownLo.x - targetLo.x, right = ownHi.x - targetHi.x;
    if (rightWidget) right = RightOffset - (targetHi.x - targetLo.x);
    if (leftWidget) left = local(leftWidget->WorldCorners()[0]).x - targetLo.x + LeftOffset;
    container->SetAnchor(target, left, ownLo.y - targetLo.y, right, ownHi.y - targetHi.y);
    OverlayUiExtensions::ImmidiateUpdate(*container);
}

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
    sprite->SetColor(Vec4(color.r, color.g, color.b, sprite->Alpha()));
}

void HandPanelView::Highlight(bool isHighlight) {
    if (_isHighlighted == isHighlight) return;
    OnHighlightChangedSignal.Dispatch(isHighlight);
    HighlightTutorial(isHighlight);
}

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

void HandPanelView::UpdateHand(const ElementList& handElements) {
    Views gone;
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
    if (!_helpCallback) _helpCallback = Callback([this] { ShowHandHelp(); });
    BasePanelView::SubscribeHelp(*object, _helpCallback);
    return view;
}

void HandPanelView::AddView(const std::shared_ptr<HandElementView>& view) {
    InsertView(view, static_cast<int32_t>(Elements.size()));
}

void HandPanelView::InsertView(const std::shared_ptr<HandElementView>& view, int32_t position) {
    if (!view) return;
    if (_enableGroups) {
        auto type = view->GameElement && view->GameElement->Manifest() ? view->GameElement->Manifest()->ElementType
                                                                       : GameElementType::Any;
        position = CorrectElementPosition(position, view->Width, type);
    }
    position = std::clamp(position, 0, static_cast<int32_t>(Elements.size()));
    Elements.insert(Elements.begin() + position, view);
    DefaultPositions.push_back(0);
    IsChanged = true;
}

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

void HandPanelView::Destroy(HandElementView& view) {
    view.PauseAll();
    GameObject* object = view.GetGameObject();
    if (!object) return;
    if (_helpCallback) BasePanelView::UnsubscribeHelp(*object, _helpCallback);
    if (_hoveredElement.get() == &view) _hoveredElement.reset();
    Scene::Current().Destroy(object);
}

void HandPanelView::RemoveAll() {
    for (const auto& view : Elements) Destroy(*view);
    Elements.clear();
    DefaultPositions.clear();
    IsChanged = true;
}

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
    DefaultPositions.erase(DefaultPositions.begin(),
                           DefaultPositions.begin() + static_cast<std::ptrdiff_t>(std::min(removed, DefaultPositions.size())));
}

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

void HandPanelView::UpdateElementById(int32_t elementId) {
    for (const auto& view : Elements) {
        auto scene = view->SceneElement;
        auto element = scene ? scene->DomainElement() : nullptr;
        if (!element || element->Id() != elementId) continue;
        const GameElementType type = Element::GetElementType(element);
        if (type == GameElementType::Counters) {
            view->UpdateCounterValue();
        } else if (type == GameElementType::PictureCounters) {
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

std::shared_ptr<HandElementView> HandPanelView::ViewOf(const Element* element) const {
    for (const auto& view : Elements)
        if (view->GameElement.get() == element) return view;
    return nullptr;
}

int32_t HandPanelView::ContainerWidth() const {
    auto container = ElementsContainer.lock();
    if (!container) return 0;
    // An anchored width may be anything a float holds; the row counts whole units of it.
    return static_cast<int32_t>(std::clamp(container->Width(), 0.0f, 1e9f));
}

void HandPanelView::LayoutCycle() {
    if (int32_t width = ContainerWidth(); width != _lastContainerWidth) {
        IsChanged = true;
        _lastContainerWidth = width;
    }
    if (!IsChanged || CurrentState != State::Default) return;
    IsChanged = false;
    _hoveredElement = GetHovered();
    AdjustPosition();
    if (_hoveredElement) {
        auto it = std::find(Elements.begin(), Elements.end(), _hoveredElement);
        _hoveredIdx = static_cast<int32_t>(it - Elements.begin());
    }
    SortZOreder(_hoveredIdx);
}

std::vector<std::pair<float, float>> HandPanelView::CalculateSteps(float room) const {
    std::vector<std::pair<float, int32_t>> counts;
    float total = 0;
    for (const auto& view : Elements) {
        total += view->Width;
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
            float raw = (share - w) / static_cast<float>(c - 1);
            step = raw < MinStep ? MinStep : (raw > upper ? upper : raw);
        }
        steps.emplace_back(w, step);
    }
    return steps;
}

void HandPanelView::UpdateDefaultPositions(float widthOffset) {
    const size_t n = Elements.size();
    DefaultPositions.resize(n);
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
        if (_enableGroups && (prev.Width > cur.Width || Element::GetElementType(prev.GameElement) !=
                                                            Element::GetElementType(cur.GameElement)))
            d += GroupGap;
        DefaultPositions[i] = DefaultPositions[i - 1] + d;
    }
    const float c = (W - DefaultPositions[n - 1] - Elements[n - 1]->Width / 2 - widthOffset) / 2;
    if (c > 0)
        for (float& p : DefaultPositions) p += c;
}

void HandPanelView::AdjustPosition() {
    auto hovered = _hoveredElement;
    auto it = hovered ? std::find(Elements.begin(), Elements.end(), hovered) : Elements.end();
    if (it != Elements.end()) {
        const int32_t k = static_cast<int32_t>(it - Elements.begin());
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

float HandPanelView::PointerX() const {
    auto container = ElementsContainer.lock();
    if (!container) return 0;
    Vec3 world = UICamera::ScreenToWorldPoint(OverlayUiHelper::RelativeCamera(), Vec3(UICamera::LastEventPosition(), 0));
    return container->GetTransform().InverseTransformPoint(world).x - container->LocalMin().x;
}

void HandPanelView::RepositionForInsert() {
    UpdateDefaultPositions(ElementSize.x);
    const float x = PointerX();
    int32_t e = -1;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < DefaultPositions.size(); ++i) {
        float p = DefaultPositions[i];
        float distance = std::fabs(x * x - p * p);
        if (distance < best) {
            best = distance;
            e = static_cast<int32_t>(i);
        }
    }
    int32_t g = e < 0 ? 0 : e;
    if (e >= 0 && e == static_cast<int32_t>(DefaultPositions.size()) - 1 &&
        x * x > DefaultPositions.back() * DefaultPositions.back())
        g = e + 1;
    _hoveredIdx = g;
    if (DraggableInsertPosition == g) return;
    DraggableInsertPosition = g;
    UpdateDefaultPositions(ElementSize.x + 2 * _hoverOffset);
    for (int32_t j = 0; j < static_cast<int32_t>(Elements.size()); ++j)
        Elements[j]->PushBack(DefaultPositions[j] + _hoverOffset * Sign(j - g));
    SortZOreder(g);
}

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

void HandPanelView::OnElementHover(bool isHovered) {
    IsChanged = true;
    OnFocusChangedSignal.Dispatch(isHovered);
}

void HandPanelView::OnElementPreview(const std::shared_ptr<HandElementView>& view) {
    if (view) ElementPreviewRequestSignal.Dispatch(view->GameElement);
}

void HandPanelView::OnElementZoomRequest(const std::shared_ptr<HandElementView>& view) {
    if (view) ElementZoomRequestSignal.Dispatch(view->GameElement);
}

void HandPanelView::FlipActiveElements(const std::shared_ptr<HandElementView>& view) {
    if (view) ElementFlipRequestSignal.Dispatch(view->GameElement);
}

void HandPanelView::RandomizeActiveElements(const std::shared_ptr<HandElementView>& view) {
    if (view) ElementRandomizeRequestSignal.Dispatch(view->GameElement);
}

void HandPanelView::OnElementContextMenuRequest(const std::shared_ptr<HandElementView>&) {
    ElementContextMenuSignal.Dispatch();
}

void HandPanelView::OnElementSelect(const std::shared_ptr<HandElementView>& view, bool isSelected) {
    ElementSelectSignal.Dispatch(view, isSelected);
}

void HandPanelView::OnDestroy() {
    Elements.clear();
    _hoveredElement.reset();
    _zoomedElement.reset();
    BasePanelView::OnDestroy();
}

}  // namespace cv
