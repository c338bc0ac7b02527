#pragma once
// The setup catalog's mediator: it opens the catalog at the folder of the setup's own group
// (every folder above it on the path; the root of the user's own catalog when the setup has
// no group or the path cannot be read), loads pages of the shown folder with the panel's
// filters and search, opens folders, goes back, asks for previews, context menus and the
// adding of dropped elements, and keeps each shown entry's count on the table and update mark
// current.
//
// Pages overlap by one entry: leaving the first page moves to position page size - 1, so the
// last entry of the first page opens the second too (the service pages so).
//
// Every page request is numbered and only the reply to the latest one is applied: a slow reply
// to an older request (a page that was loading when a search was typed) is dropped, as is its
// error. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/actions/CatalogRecords.h"
#include "ui/framework/BasePanelMediator.h"
#include "ui/setup/CatalogPanelView.h"

namespace cv {

class AddCatalogElementSignal;
class CatalogElementsAction;
class DomainElementAddedSignal;
class DomainElementRemovedSignal;
class Element;
class IGameScene;
class IInputManager;
class ModelEmptySignal;
class ModelInitializedSignal;
class RequestGroupPathAction;
class SceneElement;
class ShowCatalogDetailSignal;
class ShowContextMenuSignal;

class CatalogPanelMediator final : public BasePanelMediatorOf<CatalogPanelView> {
public:
    explicit CatalogPanelMediator(Injector& injector);
    ~CatalogPanelMediator() override;

    std::shared_ptr<ShowCatalogDetailSignal> ShowPreviewSignal;
    std::shared_ptr<AddCatalogElementSignal> AddElementSignal;
    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<cv::ShowContextMenuSignal> ShowContextMenuSignal;
    std::shared_ptr<ModelInitializedSignal> OnModelInitialized;
    std::shared_ptr<ModelEmptySignal> OnModelEmpty;
    std::shared_ptr<IInputManager> InputManager;
    std::shared_ptr<DomainElementAddedSignal> OnModelElementAdded;
    std::shared_ptr<DomainElementRemovedSignal> OnModelElementRemoved;

    void OnRegister() override;
    void OnRemove() override;

    void Initialize();
    void MoveLeaf();
    void MovePage(int32_t direction);
    void MoveForward() { MovePage(1); }
    void MoveBackward() { MovePage(-1); }
    void RefreshPage() { MovePage(0); }
    void OpenContainer(const CatalogElementAdapter& entry);
    bool HasElementInPath(const CatalogElementAdapter& entry) const;
    void GoToLeaf(std::optional<int32_t> id);
    void GoToPrevLeaf(int32_t leafIndex);
    void HandleBackPress();
    std::optional<int32_t> GetCurrentLeaf() const;
    bool NeedUpdate(const CatalogElementAdapter& entry) const;

    // The path, root first.
    const std::vector<CatalogElementAdapter>& Path() const { return _path; }
    ElementGroupType CurrentCatalog() const { return _currentCatalog; }
    int32_t CurrentPosition() const { return _currentPosition; }

private:
    void GetPage(std::optional<int32_t> leafId, int32_t direction, const std::string& searchString);
    void OnPageRecieved(const std::vector<CatalogElementAdapter>& entries, int32_t newPosition);
    void UpdatePage(const std::vector<CatalogElementAdapter>& entries, int32_t newPosition);
    void UpdatePath();
    void FallbackInitialPath();
    void OnInitialPathReady();
    void PushRoot(ElementGroupType catalog);
    void ShowPreview(const std::string& url);
    void HandleContextMenuRequest(CatalogElementView* slot);
    void HandleCatalogElementAdded(CatalogElementView* slot, int32_t id, const std::shared_ptr<Texture2D>& texture);
    void HandleModelEmpty();
    void HandleModelInitialized();
    void HandleModelElement(const std::shared_ptr<Element>& element, bool added);
    void HandleSceneElement(const std::shared_ptr<SceneElement>& element, bool added);
    // The slot that shows the element's entry, or null.
    CatalogElementView* SlotOf(const Element& element) const;

    std::vector<CatalogElementAdapter> _path;
    ElementGroupType _currentCatalog = ElementGroupType::Unknown;
    int32_t _currentPosition = 0;
    int32_t _pageSzie = 0;
    bool _isEmpty = true;
    // The number of the latest page request; a reply to another is dropped.
    uint64_t _pageRequest = 0;
    std::shared_ptr<CatalogElementsAction> _pageAction;
    // The request before, kept until the next one, so no action ends inside its own reply.
    std::shared_ptr<CatalogElementsAction> _retiredAction;
    std::shared_ptr<RequestGroupPathAction> _pathAction;
    std::vector<std::pair<SignalBase*, ListenerId>> _listeners;
    // Lets a reply that comes after the mediator went find that out.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cv
