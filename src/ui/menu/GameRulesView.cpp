/*
 * Builds a vertical list of pages, sends their downloads one after another and keeps counter,
 * layout and reading position in step. Init gathers the addresses, hooks up input and starts the
 * Loading routine, which makes the pages, records the list's resting height, restores an earlier
 * position and sends the first request. Each picture shown then triggers a new layout. Keys,
 * buttons and wheel move the list through SetPage or Scroll, while GetPage derives the current
 * page from where the pages lie. Update notes page and height each frame, and OnDestroy writes
 * them to the statics that the next viewer reads.
 */
#include "ui/menu/GameRulesView.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "engine/content/ContentFolders.h"
#include "engine/input/Input.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/SpringPosition.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Config.h"
#include "service/records/TableRecords.h"
#include "service/web/IWebClient.h"
#include "ui/menu/RulesManager.h"

namespace cv {

namespace {
constexpr float WaitSeconds = 0.1f;
constexpr float CountDelay = 0.5f;
}  // namespace

void GameRulesView::ForgetLastPosition() {
    lastGameName.clear();
    // Minus one means there is no position to restore; Loading tests for it.
    LastPage = -1;
    LastPagePosition.clear();
}

void GameRulesView::Init(const std::shared_ptr<RulesManager>& manager, std::shared_ptr<IResourceManager> resources,
                         std::shared_ptr<IInputManager> input, std::shared_ptr<GameRulesInfo> info, const std::string& gameName) {
    _resources = std::move(resources);
    _input = std::move(input);
    _info = std::move(info);
    _mobile = Config::Instance().IsMobile();

    std::vector<std::string> urls;
    if (_info && _info->Rules)
        for (const auto& book : *_info->Rules)
            for (const auto& page : book.Pages) {
                if (!_mobile) {
                    urls.push_back(page.Url);
                    continue;
                }
                // The device's copy, which stays inside the content folder: a page whose path
                // would leave it is left out.
                auto local = ContentFolders::LocalPathOfUrl(page.Url);
                if (local) urls.push_back(*local);
                else Log::Error("The rule page has no place on the device and is left out: " + page.Url);
            }
    if (!urls.empty()) _urls = std::move(urls);

    auto panel = Panel.lock();
    if (panel) panel->UpdateAnchors();
    const float base = _mobile ? MobileBaseWidth : BaseWidth;
    // On the desktop a panel 1920 wide gives floor((1920 - 1440) * 0.5) + 50 = 290 on each side,
    // so 1340 remain for the pages. A panel no wider than the base gets just the margin of 50.
    const float delta = std::floor(std::max((panel ? panel->Width() : 0) - base, 0.0f) * 0.5f) + Margin;
    if (auto content = ContentPanel.lock(); content && panel) content->SetAnchor(panel.get(), delta, 0, -delta, 0);

    _requestWidth = manager ? manager->GetPageWidth() : RulesManager::GetPageWidth();

    if (auto listener = Listener.lock()) listener->OnClickSignal.AddListener([this] { CloseSignal.Dispatch(); });
    if (auto navigation = Navigation.lock()) navigation->Init();
    if (auto label = CountLabel.lock()) label->SetText("");
    // Each button is kept with its listener id, so that OnDestroy can take off exactly these
    // listeners. A button that is not there is skipped.
    auto click = [this](const std::weak_ptr<Button>& button, void (GameRulesView::*handler)()) {
        if (auto b = button.lock()) _buttonClicks.emplace_back(button, b->OnClickSignal.AddListener([this, handler] { (this->*handler)(); }));
    };
    click(ColseButton, &GameRulesView::HandleCloseButtonClick);
    if (auto navigation = Navigation.lock()) {
        click(navigation->LeftButton, &GameRulesView::HandleLeftButtonClick);
        click(navigation->RightButton, &GameRulesView::HandleRightButtonClick);
    }
    if (_input) _wheel = _input->Dispatcher().OnMouseScroll().AddListener([this](float offset) { HandleMouseScroll(offset); });
    if (auto drags = ScrollEvents.lock()) {
        drags->onDragStart.Add([this] { HandleDragStarted(); });
        drags->onDragEnd.Add([this] { HandleDragFinished(); });
    }

    if (!LastPagePosition.contains(gameName)) LastPagePosition[gameName] = 0;
    Log::Debug("RULES. GAME NAME: " + gameName);
    // Only the game opened last keeps its place: switching to another game starts at the top, even
    // if the map still holds an older height for it.
    if (gameName != lastGameName) {
        lastGameName = gameName;
        LastPage = -1;
        LastPagePosition[lastGameName] = 0;
    }
    _items.clear();
    StartRoutine(Loading(this));
}

Routine GameRulesView::Loading(GameRulesView* view) {
    co_yield Wait::Seconds(WaitSeconds);
    view->MakePages();
    view->UpdateLayout();
    view->ResetPosition();
    // Must be read after ResetPosition and before a saved height is restored. SetPage adds this
    // resting height to a page's distance from the first, so a later reading would shift every
    // jump.
    view->_contentOffset = view->ListHeight();
    // SetPage, UpdateCount and Remember do nothing until this is set, because they depend on the
    // pages and the resting height above.
    view->_initialized = true;
    co_yield Wait::Seconds(WaitSeconds);
    // LastPage only tells whether there is a position to restore; the place itself comes from the
    // saved height.
    if (LastPage >= 0) view->SetListHeight(LastPagePosition[lastGameName]);
    view->UpdateCount();
    view->NextPage();
}

void GameRulesView::MakePages() {
    auto table = Table.lock();
    auto panel = Panel.lock();
    if (!table || !ImageSample) return;
    // A page gets four fifths of the panel's height until its picture arrives, for example 720 of
    // 900, so the list has a length to lay out from the start.
    const float firstHeight = std::floor((panel ? panel->Height() : 0) * 0.8f);
    // On mobile the addresses are local paths and stay as they are; elsewhere the size limits are
    // appended as a query.
    const std::string query =
        _mobile ? std::string() : "?maxwidth=" + std::to_string(_requestWidth) + "&maxheight=" + std::to_string(RulesManager::MaxPageHeight);
    for (size_t i = 0; i < _urls.size(); ++i) {
        auto page = ImageSample(table.get());
        auto item = page ? page->GetComponent<GameRulesItemView>() : nullptr;
        if (!item) {
            // A page without an item view never enters _items, so it is destroyed here rather than
            // left in the table.
            if (page) Scene::Current().Destroy(page.get());
            Log::Error("The rule page's template gives no page: the pages stop here");
            break;
        }
        _items.push_back(item);
        page->GetTransform().SetLocalScale(Vec3(1));
        if (auto picture = item->Texture.lock()) picture->SetSize(picture->Width(), firstHeight);
        // Unplaced pages lie outside the reading area until the list lays them out.
        const Vec3 at = page->GetTransform().LocalPosition();
        page->GetTransform().SetLocalPosition(
            Vec3(at.x + 1500, at.y - (TablePadding + firstHeight * 100 * static_cast<float>(i)), at.z));
        page->SetActive(true);
        item->WidthSource = ContentPanel;
        item->OnComplete.AddListener([this] { HandleImageLoaded(); });
        item->Init(_resources, _urls[i] + query, static_cast<int32_t>(i), nullptr, -1, -1);
        // GetLoader needs Init first. Without a client factory it returns null: the page keeps its
        // place in the list with an error sign, and nothing is queued for it.
        if (auto loader = item->GetLoader()) _loaders.push_back(loader);
    }
}

// Takes the front request off the queue and chains itself to the outcome, which keeps the
// downloads in page order. An empty queue ends the chain.
void GameRulesView::NextPage() {
    if (_loaders.empty()) return;
    auto loader = _loaders.front();
    _loaders.pop_front();
    // The next page waits for this one's outcome, a failure included.
    std::weak_ptr<GameRulesView> self = std::static_pointer_cast<GameRulesView>(shared_from_this());
    auto next = [self](IWebClient&) {
        if (auto view = self.lock()) view->NextPage();
    };
    // Both listeners go on before Execute, so an outcome reported during that call still starts
    // the next page.
    loader->AddOnComplete(next);
    loader->AddOnError(next);
    loader->Execute();
}

void GameRulesView::HandleImageLoaded() { StartRoutine(LayoutTwice(this)); }

// A page that arrives changes the heights above the reading position, so the counter is
// brought up to date with the layout (a restored position is reached only as pages load).
Routine GameRulesView::LayoutTwice(GameRulesView* view) {
    view->UpdateLayout();
    view->UpdateCount();
    co_yield Wait::Seconds(CountDelay);
    view->UpdateLayout();
    view->UpdateCount();
}

void GameRulesView::UpdateLayout() {
    auto content = ContentPanel.lock();
    if (auto scroll = ScrollView.lock(); scroll && content)
        if (auto clip = scroll->GetGameObject()->GetComponent<ClipPanel>())
            // The list hangs from the view's top edge, so the region lies below it.
            clip->SetClipRegion(Vec4(0, -content->Height() / 2, content->Width(), content->Height()));
    // Pages are stacked downwards from the padding: with a padding of 8 and heights of 1000 and
    // 800, they lie at -8 and -1016, and the next one at -1824.
    float y = -TablePadding;
    for (const auto& item : _items) {
        auto* page = item->GetGameObject();
        // An inactive page takes no space, so the following ones close the gap.
        if (!page || !page->ActiveSelf()) continue;
        const Vec3 at = page->GetTransform().LocalPosition();
        page->GetTransform().SetLocalPosition(Vec3(0, y, at.z));
        y -= item->Height() + TablePadding;
    }
}

float GameRulesView::ListHeight() const {
    auto table = Table.lock();
    return table ? table->GetTransform().LocalPosition().y : 0;
}

void GameRulesView::SetListHeight(float height) {
    auto table = Table.lock();
    if (!table) return;
    Vec3 at = table->GetTransform().LocalPosition();
    at.y = height;
    table->GetTransform().SetLocalPosition(at);
}

void GameRulesView::ResetPosition() {
    if (auto scroll = ScrollView.lock()) scroll->ResetPosition();
}

int32_t GameRulesView::GetPage() const {
    auto panel = Panel.lock();
    if (!panel) return 0;
    const Transform& space = panel->GetTransform();
    int32_t found = 0;
    float lowest = 0;
    bool any = false;
    for (const auto& item : _items) {
        auto* page = item->GetGameObject();
        if (!page) continue;
        const float height = space.InverseTransformPoint(page->GetTransform().Position()).y;
        // The current page is the one lying lowest while still above the panel's origin: heights
        // of 900, 100 and -700 pick the page at 100. If none is above it, the result stays 0.
        if (height > 0 && (!any || height < lowest)) {
            lowest = height;
            found = item->Index();
            any = true;
        }
    }
    return found;
}

void GameRulesView::SetPage(int32_t index, bool immediate) {
    if (!_initialized || _items.empty()) return;
    // The empty list was turned away above, since the upper bound would be -1 and std::clamp needs
    // its bounds in order.
    index = std::clamp(index, 0, static_cast<int32_t>(_items.size()) - 1);
    auto* first = _items.front()->GetGameObject();
    auto* target = _items[static_cast<size_t>(index)]->GetGameObject();
    auto table = Table.lock();
    if (!first || !target || !table) return;
    // The list moves up by the target's distance from the first page, on top of its resting
    // height. With pages at -8 and -1824 and a resting height of 450, that is 1816 + 450 = 2266.
    const float offset = std::fabs(target->GetTransform().LocalPosition().y - first->GetTransform().LocalPosition().y) +
                         std::fabs(_contentOffset);
    if (immediate) {
        SetListHeight(offset);
        return;
    }
    const Vec3 at = table->GetTransform().LocalPosition();
    SpringPosition::Begin(*table, Vec3(at.x, offset, at.z), SpringStrength);
}

void GameRulesView::SlidePage(int32_t offset) {
    if (_items.empty()) return;
    SetPage(std::clamp(GetPage() + offset, 0, static_cast<int32_t>(_items.size()) - 1), false);
    // The list is still gliding when SetPage returns, so GetPage would report a page on the way;
    // the counter is read after a delay instead.
    StartRoutine(DelayedCount(this));
}

Routine GameRulesView::DelayedCount(GameRulesView* view) {
    co_yield Wait::Seconds(CountDelay);
    view->UpdateCount();
}

void GameRulesView::UpdateCount() {
    auto label = CountLabel.lock();
    if (!_initialized || !label) return;
    if (auto navigation = Navigation.lock()) navigation->Ping();
    // Indices start at 0 and the label at 1: the first of 12 pages shows "1 / 12".
    label->SetText(std::to_string(GetPage() + 1) + " / " + std::to_string(_items.size()));
}

void GameRulesView::Scroll(float steps) {
    // A positive step goes towards the first page, as the wheel turned up does.
    if (auto scroll = ScrollView.lock()) scroll->Scroll(-steps * ScrollStep);
}

void GameRulesView::HandleMouseScroll(float offset) {
    if (!ScrollView.lock()) return;
    Scroll(offset);
    // The counter is updated at once and again after the delay, so that scrolling which goes on
    // after this call is counted too.
    StartRoutine(DelayedCount(this));
    UpdateCount();
}

void GameRulesView::HandleDragStarted() {
    _isDragging = true;
    UpdateCount();
}

void GameRulesView::HandleDragFinished() {
    _isDragging = false;
    UpdateCount();
}

void GameRulesView::Adapt() {
    // The anchors come first, because each item copies the content panel's width, and the layout
    // comes last, because it stacks the heights that the items have just recomputed.
    if (auto panel = Panel.lock()) panel->UpdateAnchors();
    if (auto content = ContentPanel.lock()) content->UpdateAnchors();
    for (const auto& item : _items) item->Adapt();
    UpdateLayout();
}

void GameRulesView::Update() {
    // Called before the keys as well as after them, since closing returns early and would skip the
    // call at the end.
    Remember();
    // The viewer is modal and holds the keyboard lock itself, so its keys are read from the
    // device, as every dialog's are, not through the input manager that the lock silences.
    const Input& input = Input::Instance();
    auto down = [&input](KeyCode key) { return input.GetKeyDown(key); };
    if (down(KeyCode::I) || down(KeyCode::Space) || down(KeyCode::Escape)) {
        CloseSignal.Dispatch();
        return;
    }
    // Page Down wins if both paging keys go down in one frame, and either wins over the keys
    // below. End on an empty list passes -1, which SetPage turns away.
    if (down(KeyCode::PageDown) || down(KeyCode::PageUp)) SlidePage(down(KeyCode::PageDown) ? 1 : -1);
    else if (down(KeyCode::End)) SetPage(static_cast<int32_t>(_items.size()) - 1, false);
    else if (down(KeyCode::Home)) SetPage(0, false);
    else if (down(KeyCode::DownArrow)) Scroll(down(KeyCode::UpArrow) ? ArrowStep : -ArrowStep);
    else if (down(KeyCode::UpArrow)) Scroll(ArrowStep);
    // During a drag the count is refreshed every frame, which also pings the navigation and so
    // keeps the paging buttons shown.
    if (_isDragging) UpdateCount();
    Remember();
}

void GameRulesView::Remember() {
    if (!_initialized) return;
    _seenPage = GetPage();
    _seenHeight = ListHeight();
}

void GameRulesView::OnDestroy() {
    // The pages go before the viewer itself: what they showed was taken at the last frame.
    LastPage = _seenPage;
    // Saved under the game's name, so Init finds it when the same game's rules are opened next.
    LastPagePosition[lastGameName] = _seenHeight;
    for (const auto& [button, id] : _buttonClicks)
        if (auto b = button.lock()) b->OnClickSignal.RemoveListener(id);
    _buttonClicks.clear();
    // An id of 0 means that no wheel listener was added, as when Init got no input manager.
    if (_input && _wheel) _input->Dispatcher().OnMouseScroll().RemoveListener(_wheel);
    _wheel = 0;
    // With the queue empty, an outcome that still arrives finds nothing more to send in NextPage.
    _loaders.clear();
    CloseSignal.RemoveAllListeners();
    ViewBehaviour::OnDestroy();
}

}  // namespace cv
