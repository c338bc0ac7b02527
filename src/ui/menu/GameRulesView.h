#pragma once
// The rule-book viewer: the pages of every rule book of the current game, one after another
// in one vertical list scaled to the width of the page area, loaded one at a time in page
// order (a page that fails shows its error sign and the next one still loads), with a page
// counter, paging buttons that fade in when used, the paging keys (Page Up and Down, Home,
// End, the arrows), the wheel and dragging. I, Space, Escape, the close button and a click
// beside the pages close it. For the process's lifetime it keeps where the reader stopped in
// the last game's rules, and opens the same game's rules there again.
//
// Scrolling moves the page list (`Table`, the scroll view's content) up inside the scroll
// view: the list's local height is the position a page's offset is measured in.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/overlay/Button.h"
#include "engine/overlay/EventTrigger.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/ScrollView.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"
#include "ui/framework/UIBetterEventTrigger.h"
#include "ui/menu/GameRulesItemView.h"
#include "ui/menu/GameRulesNavigationView.h"

namespace cv {

class IInputManager;
class IResourceManager;
class IWebClient;
class RulesManager;
struct GameRulesInfo;

class GameRulesView : public ViewBehaviour {
public:
    // The page area's side margins: half of what the panel is wider than this, plus 50.
    static constexpr float BaseWidth = 1440;
    static constexpr float MobileBaseWidth = 2048;
    static constexpr float Margin = 50;
    // Wheel steps a press of an arrow key scrolls.
    static constexpr float ArrowStep = 2.5f;
    // Virtual pixels one wheel step scrolls.
    static constexpr float ScrollStep = 40;
    // How fast the list glides to a page.
    static constexpr float SpringStrength = 10;

    // Set in the template.
    std::weak_ptr<Widget> Panel;
    std::weak_ptr<Widget> ContentPanel;
    std::weak_ptr<Button> ColseButton;
    std::weak_ptr<GameObject> Table;
    // The vertical gap between two pages, and above the first.
    float TablePadding = 8;
    std::weak_ptr<cv::ScrollView> ScrollView;
    // The scroll view's drags.
    std::weak_ptr<UIBetterEventTrigger> ScrollEvents;
    // Makes one page under the given parent, inactive.
    WindowTemplate::Builder ImageSample;
    std::weak_ptr<Label> CountLabel;
    std::weak_ptr<GameRulesNavigationView> Navigation;
    std::weak_ptr<EventTrigger> Listener;

    Signal<> CloseSignal;

    // Shared by every viewer for the process's lifetime.
    static inline std::string lastGameName;
    static inline int32_t LastPage = -1;
    static inline std::map<std::string, float> LastPagePosition;

    void Init(const std::shared_ptr<RulesManager>& manager, std::shared_ptr<IResourceManager> resources,
              std::shared_ptr<IInputManager> input, std::shared_ptr<GameRulesInfo> info, const std::string& gameName);
    void SetPage(int32_t index, bool immediate);
    void SlidePage(int32_t offset);
    int32_t GetPage() const;
    void UpdateCount();
    void UpdateLayout();
    void ResetPosition();
    void Adapt();
    void HandleMouseScroll(float offset);
    void HandleDragStarted();
    void HandleDragFinished();
    void HandleLeftButtonClick() { SlidePage(-1); }
    void HandleRightButtonClick() { SlidePage(1); }
    void HandleCloseButtonClick() { CloseSignal.Dispatch(); }
    void HandleImageLoaded();

    const std::vector<std::shared_ptr<GameRulesItemView>>& Items() const { return _items; }
    bool IsInitialized() const { return _initialized; }
    int32_t RequestWidth() const { return _requestWidth; }
    // The scroll position: the page list's local height.
    float ListHeight() const;

    // Tests that open several games' rules in one process.
    static void ForgetLastPosition();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static Routine Loading(GameRulesView* view);
    static Routine LayoutTwice(GameRulesView* view);
    static Routine DelayedCount(GameRulesView* view);
    void MakePages();
    void NextPage();
    void Scroll(float steps);
    void SetListHeight(float height);
    // The page and scroll position of this frame, kept for the viewer's end.
    void Remember();

    std::shared_ptr<IResourceManager> _resources;
    std::shared_ptr<IInputManager> _input;
    std::shared_ptr<GameRulesInfo> _info;
    int32_t _requestWidth = 0;
    std::vector<std::string> _urls;
    std::vector<std::shared_ptr<GameRulesItemView>> _items;
    std::deque<std::shared_ptr<IWebClient>> _loaders;
    bool _initialized = false;
    float _contentOffset = 0;
    bool _isDragging = false;
    bool _mobile = false;
    int32_t _seenPage = 0;
    float _seenHeight = 0;
    ListenerId _wheel = 0;
    std::vector<std::pair<std::weak_ptr<Button>, ListenerId>> _buttonClicks;
};

}  // namespace cv
