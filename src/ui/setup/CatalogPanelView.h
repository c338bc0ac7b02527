#pragma once
// The setup editor's element catalog: one row of entries of the shown folder, the path of the
// folders opened so far, a back button, page buttons, a search box and seven type filters.
// The row holds as many entry slots as fit in its area; they are made again at every layout
// and reused for every page. While a page loads the panel is locked: the page buttons and the
// entries are disabled (the search box and the filters stay usable).
//
// The search box locks the keyboard while it has the focus, so hot keys stay quiet while the
// author types; the panel holds at most one such lock and gives it back when the box loses
// the focus and when the panel goes. A search is submitted by Return or keypad Enter in the
// box, or by leaving the box, and only with a text other than the last one submitted.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/actions/CatalogRecords.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/Toggle.h"
#include "engine/overlay/Widget.h"
#include "engine/overlay/WindowTemplate.h"
#include "platform/compose/Signal.h"
#include "ui/framework/BasePanelView.h"
#include "ui/framework/TextButton.h"
#include "ui/framework/UIBetterTable.h"
#include "ui/setup/CatalogElementView.h"

namespace cv {

class IInputManager;
class Texture2D;

class CatalogPanelView : public BasePanelView {
public:
    enum class State : int32_t { Default = 0, Locked = 1 };

    // The element kinds each filter toggle asks for, toggle i row i.
    static const std::vector<std::vector<GameElementType>>& FilterTypes();

    // Set in the template.
    std::weak_ptr<Widget> BaseContainer;
    std::weak_ptr<Widget> ViewArea;
    std::weak_ptr<Button> ForwardBtn;
    std::weak_ptr<Button> BackwardBtn;
    std::weak_ptr<Button> BackBtn;
    // The sample entry (inactive), whose container's width is the width of one entry, and the
    // template part the slots are made from (our templates are factories, not clones).
    std::weak_ptr<CatalogElementView> ElementViewSample;
    WindowTemplate::Builder ElementViewCopy;
    std::vector<std::weak_ptr<TextButton>> PathButtons;
    std::vector<std::weak_ptr<GameObject>> PathBacks;
    std::vector<std::weak_ptr<Toggle>> Filters;
    std::weak_ptr<UIBetterTable> PathHolder;
    std::weak_ptr<UIBetterTable> FiltersHolder;
    std::weak_ptr<Grid> ElementsGrid;
    std::weak_ptr<InputField> SearchInput;

    float ElementsOffset = 1.1f;
    int32_t ElementsCount = 0;
    bool HasNext = false;
    bool HasPrev = false;

    // Dispatched by the forward button (the next page).
    Signal<> PrevPageSignal;
    // Dispatched by the backward button (the previous page).
    Signal<> NextPageSignal;
    Signal<> BackSignal;
    Signal<CatalogElementAdapter> ContainerClickSignal;
    Signal<std::string> PreviewSignal;
    Signal<CatalogElementView*, int32_t, std::shared_ptr<Texture2D>> InstantiateSceneElementSignal;
    Signal<> UpdatePageSignal;
    Signal<> FilterChangeSignal;
    Signal<std::string> SearchSignal;
    Signal<CatalogElementView*> ContextMenuSignal;

    void Init(std::shared_ptr<IInputManager> input) { _input = std::move(input); }
    void Initialize();
    void SetPage(const std::vector<CatalogElementAdapter>& elements, bool hasPrev, bool hasNext);
    // The path, top first.
    void UpdatePath(const std::vector<CatalogElementAdapter>& path);
    void ClearPath();
    void SetState(State state);
    void Lock() { SetState(State::Locked); }
    void Unlock() { SetState(State::Default); }
    State GetState() const { return _state; }
    std::optional<std::vector<GameElementType>> GetFilter() const;
    std::string GetSearchString() const;
    const std::string& GetLastSearch() const { return _lastSearch; }
    void ResetSearchString();
    CatalogElementView* GetByPublicId(int64_t id) const;
    const std::vector<std::shared_ptr<CatalogElementView>>& Slots() const { return _elementsViews; }
    void UpdateLayout(const Vec2& resolution) override;
    void LocalUpdateLayout();
    bool HoldsKeyboardLock() const { return _holdsLock; }

    // A drop of an entry: on the table (no object, the input manager's object or an object of
    // the "Scene" layer) it asks for the element; anywhere else it does nothing.
    void OnElementDragRelease(CatalogElementView* slot, GameObject* target, int32_t id,
                              const std::shared_ptr<Texture2D>& texture);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnElementClick(CatalogElementView* slot);
    void OnFilterChanged(size_t index, bool value);
    void HandleSearchGotFocus();
    void HandleSearchLostFocus();
    void SubmitSearch();
    void ReleaseLock();
    void DestroySlots();

    State _state = State::Default;
    std::vector<std::shared_ptr<CatalogElementView>> _elementsViews;
    std::shared_ptr<IInputManager> _input;
    std::vector<bool> _filterInitial;
    std::string _lastSearch;
    bool _holdsLock = false;
    bool _wired = false;
    RoutineHandle _layout;
    Callback _searchGotFocus{[this] { HandleSearchGotFocus(); }};
    Callback _searchLostFocus{[this] { HandleSearchLostFocus(); }};
    ListenerId _submit = 0;
};

}  // namespace cv
