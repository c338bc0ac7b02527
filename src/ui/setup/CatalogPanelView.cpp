/*
 * Lays out one row of catalog slots that fits the panel's width and translates clicks, drags,
 * filters and search into signals. A layout destroys and rebuilds the slots, fixes ElementsCount,
 * the page size, and ends by sending UpdatePageSignal; the listener answers with SetPage and
 * UpdatePath, which fill the slots and the path's buttons. The view requests no data itself.
 * SetState switches paging and slots on and off around a load, using the HasPrev and HasNext that
 * SetPage stored. The search box holds the keyboard lock while it has the focus, and it must be
 * given back on every way out.
 */
#include "ui/setup/CatalogPanelView.h"

#include <cmath>

#include "base/Format.h"
#include "base/Log.h"
#include "core/input/IInputManager.h"
#include "engine/input/Input.h"
#include "engine/overlay/UICamera.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace cv {
namespace {

constexpr int32_t RightButton = -2;

// Holds a plain pointer to the view, so the routine has to be stopped before the view goes;
// OnDestroy does that.
Routine LayoutLater(CatalogPanelView* view) {
    co_yield Wait::Seconds(0.1f);
    view->LocalUpdateLayout();
}

}  // namespace

// Row i belongs to the toggle Filters[i], so the order must match the toggles set in the template.
// A row may stand for several kinds: the third covers both kinds of token.
const std::vector<std::vector<GameElementType>>& CatalogPanelView::FilterTypes() {
    using T = GameElementType;
    static const std::vector<std::vector<GameElementType>> types = {
        {T::Cards},
        {T::Tiles},
        {T::Tokens, T::VerticalTokens},
        {T::Dice},
        {T::GamePieces},
        {T::Boards},
        {T::Bags, T::Counters, T::Musicboxes, T::Skyboxes, T::GameTables, T::Surfaces},
    };
    return types;
}

// May run again: the controls are wired only the first time, as a second set of listeners would
// send each signal twice, while the filter values and the layout are renewed.
void CatalogPanelView::Initialize() {
    ClearPath();
    if (!_wired) {
        // The controls are the panel's own children and go with it.
        _wired = true;
        // The forward button sends PrevPageSignal and the backward button NextPageSignal; the
        // mediator answers them with MoveForward and MoveBackward, so the pairing holds only if
        // both sides keep it.
        if (auto forward = ForwardBtn.lock()) forward->OnClickSignal.AddListener([this] { PrevPageSignal.Dispatch(); });
        if (auto backward = BackwardBtn.lock()) backward->OnClickSignal.AddListener([this] { NextPageSignal.Dispatch(); });
        if (auto back = BackBtn.lock()) back->OnClickSignal.AddListener([this] { BackSignal.Dispatch(); });
        if (auto search = SearchInput.lock()) {
            search->onSelect.Add(_searchGotFocus);
            search->onUnselect.Add(_searchLostFocus);
            _submit = search->OnSubmitSignal.AddListener([this](const std::string&) { SubmitSearch(); });
        }
        for (size_t i = 0; i < Filters.size(); ++i)
            if (auto toggle = Filters[i].lock())
                toggle->OnChangeSignal.AddListener([this, i](bool value) { OnFilterChanged(i, value); });
    }
    // Stores the toggles' present values, so that OnFilterChanged can tell a real change from a
    // notification that repeats the current value.
    _filterInitial.assign(Filters.size(), false);
    for (size_t i = 0; i < Filters.size(); ++i)
        if (auto toggle = Filters[i].lock()) _filterInitial[i] = toggle->Value();
    // A layout still waiting from an earlier call is stopped, so the slots aren't rebuilt twice.
    _layout.Stop();
    _layout = StartRoutine(LayoutLater(this));
}

void CatalogPanelView::UpdateLayout(const Vec2&) { LocalUpdateLayout(); }

void CatalogPanelView::DestroySlots() {
    // Deactivated first: a slot destroyed at the end of the frame takes no cell of the new row.
    for (const auto& slot : _elementsViews)
        if (auto* object = slot->GetGameObject()) {
            object->SetActive(false);
            Scene::Current().Destroy(object);
        }
    _elementsViews.clear();
}

// The order matters: anchors are updated before widths are read, the old slots go before new ones
// are made, and the page is asked for when the row is complete.
void CatalogPanelView::LocalUpdateLayout() {
    for (const auto& widget : {BaseContainer.lock(), ViewArea.lock()})
        if (widget) widget->UpdateAnchors();
    for (const auto& button : {ForwardBtn.lock(), BackwardBtn.lock(), BackBtn.lock()})
        if (button) button->UpdateAnchors();

    DestroySlots();
    auto area = ViewArea.lock();
    auto sample = ElementViewSample.lock();
    auto grid = ElementsGrid.lock();
    const float cell = sample ? ElementsOffset * sample->Width() : 0;
    // Only whole cells count: an area 1000 wide with cells of 132 gives 7 slots. A missing area or
    // sample, or a cell of zero width, gives none and avoids the division.
    ElementsCount = area && cell > 0 ? static_cast<int32_t>(std::floor(area->Width() / cell)) : 0;
    // The slots live in the row's grid, inside the view area.
    GameObject* parent = grid ? grid->GetGameObject() : area ? area->GetGameObject() : nullptr;
    for (int32_t i = 0; i < ElementsCount && parent && ElementViewCopy; ++i) {
        auto copy = ElementViewCopy(parent);
        auto slot = copy ? copy->GetComponent<CatalogElementView>() : nullptr;
        if (!slot) {
            Log::Error("The catalog's entry template has no CatalogElementView");
            if (copy) Scene::Current().DestroyImmediate(copy.get());
            break;
        }
        // Waking registers the slot with the binder, which gives it its own mediator.
        copy->SetActive(true);
        _elementsViews.push_back(slot);
        slot->ClickSignal.AddListener([this](CatalogElementView* view) { OnElementClick(view); });
        slot->DragReleaseSignal.AddListener(
            [this](CatalogElementView* view, GameObject* target, int32_t id, const std::shared_ptr<Texture2D>& texture) {
                OnElementDragRelease(view, target, id, texture);
            });
    }
    // Set to the number of slots really made, which is lower if the template failed, because the
    // mediator uses it as the page size.
    ElementsCount = static_cast<int32_t>(_elementsViews.size());

    if (grid) {
        // The first cell's centre at the row's left edge plus half a cell.
        if (area) grid->GetTransform().SetLocalPosition(Vec3(-area->Width() / 2 + cell / 2, 0, 0));
        grid->CellWidth = cell;
        // Laid out while the slots are active: the grid gives inactive children no cell.
        grid->Reposition();
    }
    // The slots stay hidden until SetPage gives them entries, and only after the grid has placed
    // them.
    for (const auto& slot : _elementsViews) slot->Hide();
    if (auto filters = FiltersHolder.lock()) filters->Reposition();
    // Must come last: the listener reads ElementsCount to size its request, and the reply fills
    // the new slots.
    UpdatePageSignal.Dispatch();
}

// Entry i goes to slot i; spare slots are hidden and entries beyond the last slot are ignored. The
// two buttons are set from the arguments without looking at _state, so the caller returns to
// Default first, as the mediator does.
void CatalogPanelView::SetPage(const std::vector<CatalogElementAdapter>& elements, bool hasPrev, bool hasNext) {
    for (size_t i = 0; i < _elementsViews.size(); ++i) {
        const auto& slot = _elementsViews[i];
        if (i < elements.size()) {
            slot->Element = elements[i];
            // The old fetch is dropped before RefreshView can start one for the new entry.
            slot->AbortLoad();
            slot->RefreshView();
            slot->Show();
        } else {
            slot->Hide();
        }
    }
    HasPrev = hasPrev;
    HasNext = hasNext;
    if (auto forward = ForwardBtn.lock()) forward->SetIsEnabled(hasNext);
    if (auto backward = BackwardBtn.lock()) backward->SetIsEnabled(hasPrev);
}

void CatalogPanelView::ClearPath() {
    for (const auto& entry : PathButtons)
        if (auto button = entry.lock()) button->SetActive(false);
    for (const auto& entry : PathBacks)
        if (auto back = entry.lock()) back->SetActive(false);
}

// Takes the path deepest level first and shows it from the root: for 9, 3, root the first button
// reads index 2, the root. If there are more levels than buttons, the deepest ones are left out.
void CatalogPanelView::UpdatePath(const std::vector<CatalogElementAdapter>& path) {
    ClearPath();
    const size_t n = path.size();
    // Levels are shown from the root; those beyond the last button get none.
    for (size_t j = 0; j < n && j < PathButtons.size(); ++j) {
        const CatalogElementAdapter& level = path[n - 1 - j];
        if (j < PathBacks.size())
            if (auto back = PathBacks[j].lock()) back->SetActive(true);
        auto button = PathButtons[j].lock();
        if (!button) continue;
        button->SetActive(true);
        button->SetText(Label::Escape(level.Name.empty() ? std::string("My") : level.Name));
        if (auto click = button->Button.lock()) {
            // The buttons are reused for each path; without this a click would also open the
            // levels they stood for earlier.
            click->OnClickSignal.RemoveAllListeners();
            // The level is captured by value, because the path passed in may be gone by the time
            // of the click.
            click->OnClickSignal.AddListener([this, level] { ContainerClickSignal.Dispatch(level); });
        }
    }
    // Going back needs a level above the current one, so the button is off at the root.
    if (auto back = BackBtn.lock()) back->SetIsEnabled(n > 1);
    if (auto holder = PathHolder.lock()) holder->Reposition();
}

// Combining the state with HasNext and HasPrev keeps a button off after unlocking when there is no
// page in its direction.
void CatalogPanelView::SetState(State state) {
    _state = state;
    const bool usable = state == State::Default;
    if (auto forward = ForwardBtn.lock()) forward->SetIsEnabled(usable && HasNext);
    if (auto backward = BackwardBtn.lock()) backward->SetIsEnabled(usable && HasPrev);
    for (const auto& slot : _elementsViews) slot->SetIsEnabled(usable);
}

// Joins the kinds of the toggles that are on: with the third and fourth on, the result is Tokens,
// VerticalTokens, Dice. No toggle on gives no value, which the mediator passes on as an empty
// list.
std::optional<std::vector<GameElementType>> CatalogPanelView::GetFilter() const {
    std::vector<GameElementType> kinds;
    const auto& rows = FilterTypes();
    for (size_t i = 0; i < Filters.size() && i < rows.size(); ++i) {
        auto toggle = Filters[i].lock();
        if (toggle && toggle->Value()) kinds.insert(kinds.end(), rows[i].begin(), rows[i].end());
    }
    if (kinds.empty()) return std::nullopt;
    return kinds;
}

std::string CatalogPanelView::GetSearchString() const {
    auto search = SearchInput.lock();
    return search ? search->Value() : std::string();
}

// The last search is cleared with the box, so that paging doesn't go on using it and a later
// submit of the empty box isn't taken for a new search.
void CatalogPanelView::ResetSearchString() {
    if (auto search = SearchInput.lock()) search->SetValue("");
    _lastSearch.clear();
}

CatalogElementView* CatalogPanelView::GetByPublicId(int64_t id) const {
    for (const auto& slot : _elementsViews)
        if (slot->Element.PubilcId && *slot->Element.PubilcId == id) return slot.get();
    return nullptr;
}

void CatalogPanelView::OnFilterChanged(size_t index, bool value) {
    // An index beyond the stored values covers notifications that come before Initialize has
    // recorded them.
    if (index >= _filterInitial.size() || _filterInitial[index] == value) return;
    _filterInitial[index] = value;
    FilterChangeSignal.Dispatch();
}

// _holdsLock pairs each lock with one unlock, even if the focus is reported twice.
void CatalogPanelView::HandleSearchGotFocus() {
    if (!_input || _holdsLock) return;
    _input->LockKeyboard();
    _holdsLock = true;
}

// Leaving the box counts as submitting its text, so a search can start without Enter.
void CatalogPanelView::HandleSearchLostFocus() {
    ReleaseLock();
    SubmitSearch();
}

// Enter may arrive through both the box's own signal and Update, and losing the focus submits
// again; comparing with the last text sends each search once. The text is stored before the
// dispatch, so a listener reading the last search sees the new one.
void CatalogPanelView::SubmitSearch() {
    const std::string text = GetSearchString();
    if (text == _lastSearch) return;
    _lastSearch = text;
    SearchSignal.Dispatch(text);
}

void CatalogPanelView::ReleaseLock() {
    if (!_holdsLock) return;
    _holdsLock = false;
    if (_input) _input->UnlockKeyboard();
}

void CatalogPanelView::Update() {
    // The engine's own keys: the keyboard stays locked while the box has the focus.
    auto search = SearchInput.lock();
    if (!search || !search->IsSelected()) return;
    const auto& input = cv::Input::Instance();
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter)) SubmitSearch();
}

void CatalogPanelView::OnElementClick(CatalogElementView* slot) {
    if (!slot) return;
    const bool container = slot->Element.Type == CatalogElementAdapter::ElementType::Container;
    // Any touch other than the right button opens: a folder is entered, an element is previewed.
    // The right button acts on elements only.
    if (UICamera::CurrentTouchId() != RightButton) {
        if (container) ContainerClickSignal.Dispatch(slot->Element);
        else PreviewSignal.Dispatch(slot->Element.Url);
        return;
    }
    if (!container) ContextMenuSignal.Dispatch(slot);
}

void CatalogPanelView::OnElementDragRelease(CatalogElementView* slot, GameObject* target, int32_t id,
                                            const std::shared_ptr<Texture2D>& texture) {
    // A drop counts as on the table when nothing lies under the pointer, or when the object there
    // has the input manager's tag or is on the scene layer. A drop on anything else, such as
    // another panel, is ignored.
    const bool onTable = !target || target->CompareTag("input-manager") || target->Layer() == Layers::Scene;
    if (!onTable) return;
    Log::Debug(Format("Instantiate signal dispatch for obj with id {0}", id));
    InstantiateSceneElementSignal.Dispatch(slot, id, texture);
}

void CatalogPanelView::OnDestroy() {
    // Comes first so that a panel destroyed while its search box has the focus doesn't leave the
    // keyboard locked.
    ReleaseLock();
    // The box may go after the panel: it no longer reaches it.
    if (auto search = SearchInput.lock()) {
        search->onSelect.Remove(_searchGotFocus);
        search->onUnselect.Remove(_searchLostFocus);
        search->OnSubmitSignal.RemoveListener(_submit);
    }
    _layout.Stop();
    BasePanelView::OnDestroy();
    for (auto* signal : std::initializer_list<SignalBase*>{&PrevPageSignal, &NextPageSignal, &BackSignal, &ContainerClickSignal,
                                                          &PreviewSignal, &InstantiateSceneElementSignal, &UpdatePageSignal,
                                                          &FilterChangeSignal, &SearchSignal, &ContextMenuSignal})
        signal->RemoveAllListeners();
}

}  // namespace cv
