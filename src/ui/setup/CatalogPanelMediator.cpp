/*
 * Turns the catalog panel's signals into page requests and puts the replies into its slots.
 * Paging, searching, filtering and opening a folder end in GetPage, which works from the folder
 * path, the position inside the folder and the view's slot count. An accepted reply goes through
 * OnPageRecieved, which commits the position and redraws the row and the path. The first page is
 * asked for indirectly: once the initial path is known the view is initialised, and the layout it
 * schedules sends UpdatePageSignal. Element notifications from the scene and the model run beside
 * this and adjust the counts of shown slots without a request.
 */
#include "ui/setup/CatalogPanelMediator.h"

#include <algorithm>
#include <any>

#include "app/ContextMenuData.h"
#include "app/actions/CatalogElementsAction.h"
#include "app/actions/RequestGroupPathAction.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "base/EnumNames.h"
#include "core/GeneralExtensions.h"
#include "core/input/IInputManager.h"
#include "engine/overlay/UICamera.h"
#include "engine/scene/GameObject.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/elements/Element.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/SceneSignals.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/elements/SceneElement.h"
#include "service/records/ManifestInfo.h"

namespace cv {

// Every dependency is fetched with TryGet and may be absent, so each use here is guarded by a null
// check; the input manager is handed to the view, which checks it itself.
CatalogPanelMediator::CatalogPanelMediator(Injector& injector)
    : BasePanelMediatorOf(injector),
      ShowPreviewSignal(injector.TryGet<ShowCatalogDetailSignal>()),
      AddElementSignal(injector.TryGet<AddCatalogElementSignal>()),
      GameScene(injector.TryGet<IGameScene>()),
      ShowContextMenuSignal(injector.TryGet<cv::ShowContextMenuSignal>()),
      OnModelInitialized(injector.TryGet<ModelInitializedSignal>()),
      OnModelEmpty(injector.TryGet<ModelEmptySignal>()),
      InputManager(injector.TryGet<IInputManager>()),
      OnModelElementAdded(injector.TryGet<DomainElementAddedSignal>()),
      OnModelElementRemoved(injector.TryGet<DomainElementRemovedSignal>()) {}

// The flag is cleared and not just released, because a reply that has locked the weak pointer
// would still see the old value after the member is gone.
CatalogPanelMediator::~CatalogPanelMediator() { *_alive = false; }

void CatalogPanelMediator::OnRegister() {
    BasePanelMediator::OnRegister();
    auto& view = GetView();
    view.Init(InputManager);
    // Remembers the signal beside the listener's id so that OnRemove can detach them in one loop.
    // The signal is kept as a raw pointer, so it has to live until OnRemove.
    auto listen = [this](SignalBase& signal, ListenerId id) { _listeners.emplace_back(&signal, id); };
    // The names are crossed: the view's forward button sends PrevPageSignal, which moves forward
    // here, and its backward button sends NextPageSignal. Changing only one side would reverse the
    // paging.
    listen(view.PrevPageSignal, view.PrevPageSignal.AddListener([this] { MoveForward(); }));
    listen(view.NextPageSignal, view.NextPageSignal.AddListener([this] { MoveBackward(); }));
    listen(view.ContainerClickSignal,
           view.ContainerClickSignal.AddListener([this](const CatalogElementAdapter& entry) { OpenContainer(entry); }));
    listen(view.PreviewSignal, view.PreviewSignal.AddListener([this](const std::string& url) { ShowPreview(url); }));
    listen(view.InstantiateSceneElementSignal,
           view.InstantiateSceneElementSignal.AddListener(
               [this](CatalogElementView* slot, int32_t id, const std::shared_ptr<Texture2D>& texture) {
                   HandleCatalogElementAdded(slot, id, texture);
               }));
    listen(view.UpdatePageSignal, view.UpdatePageSignal.AddListener([this] { RefreshPage(); }));
    listen(view.BackSignal, view.BackSignal.AddListener([this] { HandleBackPress(); }));
    listen(view.FilterChangeSignal, view.FilterChangeSignal.AddListener([this] { MoveLeaf(); }));
    listen(view.SearchSignal, view.SearchSignal.AddListener([this](const std::string&) { MoveLeaf(); }));
    listen(view.ContextMenuSignal,
           view.ContextMenuSignal.AddListener([this](CatalogElementView* slot) { HandleContextMenuRequest(slot); }));

    // Hidden until the initial path is ready.
    if (auto* object = view.GetGameObject()) object->SetActive(false);

    if (GameScene) {
        listen(GameScene->OnElementAdded(), GameScene->OnElementAdded().AddListener(
                                                [this](const std::shared_ptr<SceneElement>& e) { HandleSceneElement(e, true); }));
        listen(GameScene->OnElementRemoved(), GameScene->OnElementRemoved().AddListener([this](const std::shared_ptr<SceneElement>& e) {
            HandleSceneElement(e, false);
        }));
    }
    if (OnModelEmpty) listen(*OnModelEmpty, OnModelEmpty->AddListener([this] { HandleModelEmpty(); }));
    if (OnModelInitialized) listen(*OnModelInitialized, OnModelInitialized->AddListener([this] { HandleModelInitialized(); }));
    if (OnModelElementAdded)
        listen(*OnModelElementAdded,
               OnModelElementAdded->AddListener([this](const std::shared_ptr<Element>& e) { HandleModelElement(e, true); }));
    if (OnModelElementRemoved)
        listen(*OnModelElementRemoved,
               OnModelElementRemoved->AddListener([this](const std::shared_ptr<Element>& e) { HandleModelElement(e, false); }));
    // Comes last because a setup without a group takes the fallback within this call: that shows
    // the panel hidden above and schedules the layout, whose UpdatePageSignal needs the listener
    // added above.
    Initialize();
}

// Clears the flag before dropping the actions, so a reply that still arrives finds the mediator
// gone. The listeners capture this and must be detached while their signals exist.
void CatalogPanelMediator::OnRemove() {
    *_alive = false;
    for (auto [signal, id] : _listeners) signal->RemoveListener(id);
    _listeners.clear();
    _pageAction.reset();
    _retiredAction.reset();
    _pathAction.reset();
    BasePanelMediator::OnRemove();
}

// The root is the one level built without an id. GoToLeaf stops at it and GetCurrentLeaf returns
// no folder for it, so an id here would break both.
void CatalogPanelMediator::PushRoot(ElementGroupType catalog) {
    CatalogElementAdapter root;
    root.Type = CatalogElementAdapter::ElementType::Container;
    root.Name = EnumName(catalog);
    _path.push_back(std::move(root));
}

// Builds the path either from the setup's group or, without a scene, model, setup or group id,
// from the fallback. Both ways end in OnInitialPathReady, as does a failed path request.
void CatalogPanelMediator::Initialize() {
    Model* model = GameScene ? GameScene->DomainModel() : nullptr;
    const auto& setup = model ? model->Setup() : nullptr;
    if (!setup || !setup->GameGroupId) {
        FallbackInitialPath();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _pathAction = std::make_shared<RequestGroupPathAction>(
        setup->GameGroupId,
        [this, alive](const std::vector<CatalogGroup>& groups, ElementGroupType catalog) {
            if (auto live = alive.lock(); !live || !*live) return;
            _currentCatalog = catalog;
            _currentPosition = 0;
            _path.clear();
            PushRoot(catalog);
            // Groups are appended in the order received, so they must come topmost first: groups 3
            // and 9 give root, 3, 9, and 9 becomes the folder whose page is loaded.
            for (const auto& group : groups) {
                CatalogElementAdapter folder;
                folder.Type = CatalogElementAdapter::ElementType::Container;
                folder.Id = group.Id;
                folder.Name = group.Name;
                _path.push_back(std::move(folder));
            }
            OnInitialPathReady();
        },
        [this, alive] {
            if (auto live = alive.lock(); !live || !*live) return;
            FallbackInitialPath();
        });
    _pathAction->Execute();
}

void CatalogPanelMediator::FallbackInitialPath() {
    _currentCatalog = ElementGroupType::My;
    _currentPosition = 0;
    _path.clear();
    PushRoot(_currentCatalog);
    OnInitialPathReady();
}

void CatalogPanelMediator::OnInitialPathReady() {
    auto& view = GetView();
    if (auto* object = view.GetGameObject()) object->SetActive(true);
    view.Initialize();
    // The view's layout runs a moment later, so this count is only provisional; GetPage reads it
    // again for each request.
    _pageSzie = view.ElementsCount;
}

// Starts the current folder from its first entry. The position is reset before the request, so
// direction 0 yields position 0. The text comes from the search box, while MovePage uses the last
// submitted search, so half-typed text doesn't change the list being paged.
void CatalogPanelMediator::MoveLeaf() {
    const std::string search = GetView().GetSearchString();
    _currentPosition = 0;
    GetPage(GetCurrentLeaf(), 0, search);
}

void CatalogPanelMediator::MovePage(int32_t direction) { GetPage(GetCurrentLeaf(), direction, GetView().GetLastSearch()); }

// No value means the root of the current catalog, and also an empty path.
std::optional<int32_t> CatalogPanelMediator::GetCurrentLeaf() const {
    if (_path.empty()) return std::nullopt;
    return _path.back().Id;
}

void CatalogPanelMediator::GetPage(std::optional<int32_t> leafId, int32_t direction, const std::string& searchString) {
    auto& view = GetView();
    _pageSzie = view.ElementsCount;
    // With 8 slots, moving forward from 0 gives 8, corrected to 7, then 15 and 23. Going back from
    // 15 gives 7, and from 7 gives -1, which is clamped to 0.
    int32_t newPosition = std::max(0, _currentPosition + direction * _pageSzie);
    // The service's pages overlap by one entry: the second page starts at the first's last.
    if (_currentPosition == 0 && newPosition >= 1) newPosition -= 1;

    const uint64_t request = ++_pageRequest;
    std::weak_ptr<bool> alive = _alive;
    // The flag is tested before _pageRequest is read, because that member belongs to the mediator
    // and may be gone when the reply comes.
    auto isCurrent = [this, alive, request] {
        auto live = alive.lock();
        return live && *live && request == _pageRequest;
    };
    Model* model = GameScene ? GameScene->DomainModel() : nullptr;
    auto action = std::make_shared<CatalogElementsAction>(
        model, _currentCatalog, newPosition, newPosition + _pageSzie, view.GetFilter().value_or(std::vector<GameElementType>{}),
        searchString, leafId,
        [this, isCurrent, newPosition](const std::vector<CatalogElementAdapter>& page) {
            if (!isCurrent()) return;
            auto entries = page;
            // The mark is worked out on a copy of the page before it reaches the slots, since it
            // depends on the elements now in the model and not on the reply.
            for (auto& entry : entries) entry.NeedUpdate = NeedUpdate(entry);
            OnPageRecieved(entries, newPosition);
        },
        [this, isCurrent] {
            if (isCurrent()) GetView().Unlock();
        });
    _retiredAction = std::move(_pageAction);
    _pageAction = action;
    // Locked before Execute, so that a reply delivered within the call isn't followed by the lock.
    view.Lock();
    action->Execute();
}

// An empty reply at position 0 is an ordinary empty folder and clears the row, while an empty
// reply further on leaves the position and the row as they were.
void CatalogPanelMediator::OnPageRecieved(const std::vector<CatalogElementAdapter>& entries, int32_t newPosition) {
    auto& view = GetView();
    if (newPosition != 0 && entries.empty()) {
        // Beyond the end: the shown page stays.
        view.HasNext = false;
        // HasNext has to be cleared first, because SetState derives the forward button from it.
        view.SetState(CatalogPanelView::State::Default);
        return;
    }
    view.SetState(CatalogPanelView::State::Default);
    // The position is committed only now, so a page request that fails leaves the next move
    // counting from the page still shown.
    _currentPosition = newPosition;
    UpdatePage(entries, newPosition);
    UpdatePath();
}

// A full row is taken as a sign that more follows: with 8 slots, 8 entries enable the forward
// button and 5 disable it. If the request after a full row comes back empty, OnPageRecieved turns
// the button off.
void CatalogPanelMediator::UpdatePage(const std::vector<CatalogElementAdapter>& entries, int32_t newPosition) {
    GetView().SetPage(entries, newPosition != 0, _pageSzie == static_cast<int32_t>(entries.size()));
}

// The view expects the deepest level first, the reverse of _path.
void CatalogPanelMediator::UpdatePath() {
    std::vector<CatalogElementAdapter> topFirst(_path.rbegin(), _path.rend());
    GetView().UpdatePath(topFirst);
}

// Serves both folders in the row and the path's buttons. A level already on the path is returned
// to by cutting off what lies below it; a new folder is appended. The search is cleared before
// MoveLeaf reads it, so the folder opens unfiltered by the old text.
void CatalogPanelMediator::OpenContainer(const CatalogElementAdapter& entry) {
    if (HasElementInPath(entry)) GoToLeaf(entry.Id);
    else _path.push_back(entry);
    GetView().ResetSearchString();
    MoveLeaf();
}

bool CatalogPanelMediator::HasElementInPath(const CatalogElementAdapter& entry) const {
    // An entry without an id is the root.
    if (!entry.Id) return true;
    return std::any_of(_path.begin(), _path.end(), [&](const CatalogElementAdapter& level) { return level.Id == entry.Id; });
}

// Pops levels until the wanted one is last. With root, 3, 9, 12 and id 3 the path becomes root, 3.
// No id, or one that isn't on the path, leaves just the root, which stops the loop by having no
// id.
void CatalogPanelMediator::GoToLeaf(std::optional<int32_t> id) {
    while (!_path.empty() && _path.back().Id && _path.back().Id != id) _path.pop_back();
}

// The index is the place in _path of the level to end on and must be below its size; a negative
// one does nothing.
void CatalogPanelMediator::GoToPrevLeaf(int32_t leafIndex) {
    if (leafIndex < 0) return;
    if (leafIndex == 0) GoToLeaf(std::nullopt);
    else GoToLeaf(_path[static_cast<size_t>(leafIndex)].Id);
    MoveLeaf();
}

// With root, 3, 9 the index is 1 and folder 3 opens; with root, 3 it is 0 and the root opens; at
// the root it is -1 and nothing happens.
void CatalogPanelMediator::HandleBackPress() { GoToPrevLeaf(static_cast<int32_t>(_path.size()) - 2); }

// True when the model holds an element with the entry's public id but another element id. For
// public id 7 and id 42, a copy with public id 7 and id 40 sets the mark. If the entry has no id,
// any copy with its public id does.
bool CatalogPanelMediator::NeedUpdate(const CatalogElementAdapter& entry) const {
    if (entry.Type == CatalogElementAdapter::ElementType::Container || !entry.PubilcId) return false;
    Model* model = GameScene ? GameScene->DomainModel() : nullptr;
    if (!model) return false;
    const auto found = model->FindElement([&](const std::shared_ptr<Element>& element) {
        const auto& manifest = element ? element->Manifest() : nullptr;
        return manifest && manifest->PublicElementId == *entry.PubilcId && (!entry.Id || manifest->ElementId != *entry.Id);
    });
    return found != nullptr;
}

void CatalogPanelMediator::ShowPreview(const std::string& url) {
    if (ShowPreviewSignal) ShowPreviewSignal->Dispatch(url);
}

void CatalogPanelMediator::HandleContextMenuRequest(CatalogElementView* slot) {
    if (!slot || !slot->Element.Id || !ShowContextMenuSignal) return;
    // The id is widened to int64_t before it goes into std::any; a receiver has to cast to exactly
    // that type, or the cast fails.
    ShowContextMenuSignal->Dispatch(std::make_shared<ContextMenuData>(ContextMenus::CatalogMenu, UICamera::LastEventPosition(),
                                                                      std::any(static_cast<int64_t>(*slot->Element.Id))));
}

// The slot supplies only the bounding box for the size; without a slot the size is zero and the
// element is still added.
void CatalogPanelMediator::HandleCatalogElementAdded(CatalogElementView* slot, int32_t id,
                                                     const std::shared_ptr<Texture2D>& texture) {
    if (!AddElementSignal) return;
    const Vec3 size = slot ? GeneralExtensions::ToEngineVector3(slot->Element.BoundingBox) : Vec3(0);
    AddElementSignal->Dispatch(id, texture, size);
}

void CatalogPanelMediator::HandleModelEmpty() {
    _isEmpty = true;
    GetView().SetState(CatalogPanelView::State::Locked);
}

// Acts once after each empty state, so repeated notifications don't reload the page. The flag
// starts as true, which lets the first one through.
void CatalogPanelMediator::HandleModelInitialized() {
    if (!_isEmpty) return;
    _isEmpty = false;
    GetView().SetState(CatalogPanelView::State::Default);
    // Before the initial path there is no folder to load; its first layout loads the page.
    if (!_path.empty()) MoveLeaf();
}

CatalogElementView* CatalogPanelMediator::SlotOf(const Element& element) const {
    const auto& manifest = element.Manifest();
    return manifest ? GetView().GetByPublicId(manifest->PublicElementId) : nullptr;
}

// Only tables, skyboxes and surfaces are counted from the model; other kinds are left to
// HandleSceneElement. A kind reported by both would be counted twice, so keep the two apart when
// extending the list.
void CatalogPanelMediator::HandleModelElement(const std::shared_ptr<Element>& element, bool added) {
    if (!element || !element->Manifest()) return;
    const GameElementType type = element->Manifest()->ElementType;
    if (type != GameElementType::GameTables && type != GameElementType::Skyboxes && type != GameElementType::Surfaces) return;
    CatalogElementView* slot = SlotOf(*element);
    if (!slot) return;
    if (added) slot->IncreaseCountOnTable();
    else slot->DecreaseCountOnTable();
}

// Additions are ignored while the model is empty, because HandleModelInitialized reloads the page
// afterwards; removals are still applied.
void CatalogPanelMediator::HandleSceneElement(const std::shared_ptr<SceneElement>& element, bool added) {
    const auto domain = element ? element->DomainElement() : nullptr;
    if (!domain || (added && _isEmpty)) return;
    CatalogElementView* slot = SlotOf(*domain);
    if (!slot) return;
    if (added) {
        slot->IncreaseCountOnTable();
        return;
    }
    // The removed copy may have been the one of another version, so the mark is worked out again
    // before it is redrawn.
    slot->Element.NeedUpdate = NeedUpdate(slot->Element);
    slot->RefreshNeedUpdate();
    slot->DecreaseCountOnTable();
}

}  // namespace cv
