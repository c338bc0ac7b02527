// The input and trigger widgets of the overlay's views, on the pixel-perfect root (one virtual
// pixel per screen pixel, its origin at the screen centre (960, 540)), driven by scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/input/KeyboardLock.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Localization.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/Toggle.h"
#include "ui/OverlayFixture.h"
#include "ui/framework/AdvancedEventTrigger.h"
#include "ui/framework/BasePanelView.h"
#include "ui/framework/ButtonTrigger.h"
#include "ui/framework/SpriteTrigger.h"
#include "ui/framework/TextButton.h"
#include "ui/framework/ToggleColor.h"
#include "ui/framework/UIBetterEventTrigger.h"
#include "ui/framework/UIBetterScrollBar.h"
#include "ui/framework/UIKeyListener.h"

namespace cv::test {
namespace {

const Vec2 Centre{960, 540};
const Vec2 Away{100, 100};

class WidgetsTest : public OverlayFixture {
protected:
    void TearDown() override {
        Localization::Instance().Reset();
        OverlayFixture::TearDown();
    }

    // A widget of the given size at a point of the pixel-perfect root, taking pointer input.
    template <class W = Widget>
    std::shared_ptr<W> Place(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr, int32_t depth = 0) {
        auto object = GameObject::Create(name, parent ? parent : overlay.PixelPerfectDialogs.get());
        auto widget = object->template AddComponent<W>();
        widget->SetSize(size.x, size.y);
        widget->SetDepth(depth);
        widget->SetHitTarget(true);
        // The pixel-perfect root keeps one virtual pixel per screen pixel around the centre.
        object->GetTransform().SetPosition(
            overlay.PixelPerfectDialogs->GetTransform().TransformPoint(Vec3(at.x - Centre.x, at.y - Centre.y, 0)));
        return widget;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Moves the mouse there and lets one frame see it.
    void MoveTo(Vec2 at) {
        scripted.MoveMouse(at);
        Frames(1);
    }
    // One key going down and up again.
    void Tap(KeyCode key) {
        scripted.KeyDown(key).NextFrame().KeyUp(key);
        Frames(2);
    }
    Callback Record(const std::string& what) {
        return [this, what] { seen.push_back(what); };
    }

    ScriptedInput scripted;
    std::vector<std::string> seen;
};

// Two subscriptions of one key and state that differ in the focus rule stay apart, and a
// removal takes only the first; one that respects the focus fires only while the pointer is
// over the listener's own object (not over a child), after those that do not.
TEST_F(WidgetsTest, KeyListenersByKeyStateAndTheObjectUnderThePointer) {
    auto panel = Place("panel", Centre, {200, 200});
    Place("child", Centre, {50, 50}, panel->GetGameObject(), 3);
    auto listener = panel->GetGameObject()->AddComponent<UIKeyListener>();
    Callback both = Record("both");
    listener->AddListener(KeyCode::Slash, both, KeyState::Down, true);
    listener->AddListener(KeyCode::Slash, both, KeyState::Down, false);
    listener->AddListener(KeyCode::Slash, Record("hover only"), KeyState::Down, true);
    listener->AddListener(KeyCode::Q, Record("Q up"), KeyState::Up, false);
    listener->AddListener(KeyCode::Q, Record("Q held"), KeyState::Pressed, false);
    ASSERT_EQ(4u, listener->SubscribtionList().size());

    struct Case {
        const char* Where;
        Vec2 At;
        std::vector<std::string> Fired;
    };
    const Case cases[] = {
        {"away", Away, {"both"}},
        {"over the child", Centre, {"both"}},
        {"over the panel itself", Centre + Vec2(80, 0), {"both", "both", "hover only"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        MoveTo(c.At);
        seen.clear();
        Tap(KeyCode::Slash);
        EXPECT_EQ(c.Fired, seen);
    }

    listener->RemoveListener(KeyCode::Slash, both);
    seen.clear();
    Tap(KeyCode::Slash);
    EXPECT_EQ((std::vector<std::string>{"both", "hover only"}), seen);
    EXPECT_EQ(4u, listener->SubscribtionList().size());

    seen.clear();
    scripted.KeyDown(KeyCode::Q).NextFrame().NextFrame().NextFrame().KeyUp(KeyCode::Q);
    Frames(5);
    EXPECT_EQ((std::vector<std::string>{"Q held", "Q held", "Q held", "Q up"}), seen);
}

TEST_F(WidgetsTest, AFocusedTextInputSilencesEveryKeyListener) {
    auto panel = Place("panel", Centre, {200, 200});
    panel->GetGameObject()->AddComponent<UIKeyListener>()->AddListener(KeyCode::Slash, Record("hovered"));
    auto other = Place("other", Away, {10, 10});
    other->GetGameObject()->AddComponent<UIKeyListener>()->AddListener(KeyCode::Slash, Record("anywhere"), KeyState::Down,
                                                                        false);
    auto field = Place<InputField>("field", {1500, 900}, {300, 40});
    MoveTo(Centre);
    field->SetSelected(true);
    Tap(KeyCode::Slash);
    EXPECT_TRUE(seen.empty());
    field->SetSelected(false);
    Tap(KeyCode::Slash);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ((std::vector<std::string>{"anywhere", "hovered"}), seen);
}

// The rule of every holder of a keyboard lock: it gives back only its own lock, on every path
// by which it goes away. A search box that locks while its input has the focus keeps hot keys
// alive when its window is destroyed with the focus in the input.
TEST_F(WidgetsTest, AKeyboardLockTakenOnFocusIsGivenBackWhenTheFocusedInputIsDestroyed) {
    auto window = Place("window", Centre, {400, 300});
    auto field = Place<InputField>("search", Centre, {300, 40}, window->GetGameObject(), 2);
    KeyboardLock lock(input);
    field->onSelect.Add([&] { lock.Take(); });
    field->onUnselect.Add([&] { lock.Release(); });
    KeyboardLock other(input);
    other.Take();

    scripted.MoveMouse(Centre).NextFrame().MouseDown().NextFrame().MouseUp();
    Frames(3);
    ASSERT_TRUE(field->IsSelected());
    lock.Take();  // a second take by the same holder holds nothing more
    Scene::Current().Destroy(window->GetGameObject());
    Frame();
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(input->KeyboardActive()) << "the other holder's lock stays";
    lock.Release();
    other.Release();
    EXPECT_TRUE(input->KeyboardActive());
    {
        KeyboardLock dropped(input);
        dropped.Take();
    }
    EXPECT_TRUE(input->KeyboardActive());
}

// Initialize shows a state quietly; a click turns the state over, shows it and then tells the
// other listeners; a trigger made live shows the state its template set.
TEST_F(WidgetsTest, TwoStateTriggersShowTheirStateBySprite) {
    auto object = GameObject::Create("sound", overlay.PixelPerfectDialogs.get());
    object->SetActive(false);
    auto button = object->AddComponent<Button>();
    auto trigger = object->AddComponent<ButtonTrigger>();
    trigger->SpriteOn = "sound_on";
    trigger->SpriteOff = "sound_off";
    trigger->On = true;
    object->SetActive(true);
    EXPECT_EQ("sound_on", button->NormalSprite());

    std::vector<std::string> heard;
    trigger->StateChangedSignal.AddListener(
        [&](bool on) { heard.push_back(Format("{0} {1}", on, button->NormalSprite())); });
    trigger->Initialize(false);
    EXPECT_EQ("sound_off", button->NormalSprite());
    trigger->Initialize(true);
    EXPECT_EQ("sound_on", button->NormalSprite());
    EXPECT_TRUE(heard.empty());
    button->OnClick();
    EXPECT_FALSE(trigger->State());
    EXPECT_EQ((std::vector<std::string>{"False sound_off"}), heard);
    trigger->Trigger();
    EXPECT_EQ("sound_on", button->NormalSprite());

    auto spriteObject = GameObject::Create("tab", overlay.PixelPerfectDialogs.get());
    auto sprite = spriteObject->AddComponent<Sprite>();
    auto tab = spriteObject->AddComponent<SpriteTrigger>();
    tab->SpriteOn = "tab_on";
    tab->SpriteOff = "tab_off";
    tab->Initialize(false);
    EXPECT_EQ("tab_off", sprite->SpriteName());
    tab->OnSelect(true);
    EXPECT_EQ("tab_on", sprite->SpriteName());
    EXPECT_TRUE(tab->On);
}

TEST_F(WidgetsTest, ATextButtonDispatchesEachSignalItWasGivenAndShowsItsKeysText) {
    Localization::Instance().Load("English", {{"menu_exit", "Exit"}, {"menu_help", "Help"}});
    auto object = GameObject::Create("exit", overlay.PixelPerfectDialogs.get());
    auto text = object->AddComponent<TextButton>();
    auto button = GameObject::Create("Button", object.get())->AddComponent<Button>();
    auto labelObject = GameObject::Create("Label", button->GetGameObject());
    auto label = labelObject->AddComponent<Label>();
    labelObject->AddComponent<LocalizeLabel>("menu_exit");
    text->Button = button;
    text->Label = label;

    auto clicked = std::make_shared<Signal<>>();
    int clicks = 0;
    clicked->AddListener([&] { ++clicks; });
    text->SetOnClick(clicked);
    text->Click();
    EXPECT_EQ(1, clicks);
    text->SetOnClick(clicked);
    button->OnClick();
    EXPECT_EQ(3, clicks) << "given twice, a click dispatches twice";

    EXPECT_EQ("menu_exit", text->TextId());
    text->SetTextId("menu_help");
    EXPECT_EQ("Help", text->Text());
    text->SetActive(false);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf());

    auto bare = GameObject::Create("bare", overlay.PixelPerfectDialogs.get())->AddComponent<TextButton>();
    bare->Label = GameObject::Create("Caption", bare->GetGameObject())->AddComponent<Label>();
    bare->SetTextId("menu_exit");
    EXPECT_EQ("", bare->TextId());
    EXPECT_EQ(1u, log->Texts(LogLevel::Error).size());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "'Caption'"));
}

TEST_F(WidgetsTest, AToggleColoursItsTargetUntilTheColouringIsDestroyed) {
    auto toggle = Place<Toggle>("toggle", Centre, {40, 40});
    auto target = Place("text", Centre + Vec2(100, 0), {100, 40});
    auto colour = toggle->GetGameObject()->AddComponent<ToggleColor>();
    colour->SetTarget(target);
    colour->SetToggle(toggle);
    Frame();
    const float g = 204.0f / 255.0f;
    const Vec4 grey(g, g, g, 1), black(0, 0, 0, 1);
    EXPECT_EQ(grey, target->Color());
    toggle->SetValue(true);
    EXPECT_EQ(black, target->Color());
    Scene::Current().Destroy(colour.get());
    Frame();
    toggle->SetValue(false);
    EXPECT_EQ(black, target->Color());
    EXPECT_EQ(0u, toggle->OnChangeSignal.ListenerCount());
}

// Drags, tooltips and the wheel of an object reach its better trigger; a drag or tooltip
// that arrives while another trigger runs its callbacks is ignored, the wheel is not.
TEST_F(WidgetsTest, BetterTriggersTakeDragsTooltipsAndTheWheelOneTriggerAtATime) {
    auto card = Place("card", Centre, {100, 100});
    auto trigger = card->GetGameObject()->AddComponent<UIBetterEventTrigger>();
    trigger->onDragStart.Add(Record("drag start"));
    trigger->onDrag.Add(Record("drag"));
    trigger->onDragEnd.Add(Record("drag end"));
    trigger->onTooltipShow.Add(Record("tooltip"));
    trigger->onTooltipHide.Add(Record("no tooltip"));
    trigger->OnMouseScrollSignal.AddListener([&](float delta) { seen.push_back(Format("wheel {0}", delta)); });

    MoveTo(Centre);
    Frames(70);
    MoveTo(Centre + Vec2(2, 0));
    scripted.Scroll(-1);
    Frames(1);
    scripted.MouseDown().NextFrame().MoveMouse(Centre + Vec2(20, 0)).NextFrame().MouseUp();
    Frames(3);
    EXPECT_EQ((std::vector<std::string>{"tooltip", "no tooltip", "wheel -1", "drag start", "drag", "drag end"}), seen);

    seen.clear();
    auto other = GameObject::Create("other", overlay.PixelPerfectDialogs.get())->AddComponent<EventTrigger>();
    other->OnClickSignal.AddListener([&] {
        trigger->OnDragStart();
        trigger->OnTooltip(true);
        trigger->OnScroll(2);
    });
    other->OnClick();
    EXPECT_EQ((std::vector<std::string>{"wheel 2"}), seen);
    EXPECT_EQ(nullptr, EventTrigger::Current());
}

TEST_F(WidgetsTest, ALongPressReachesTheAdvancedTriggerOnlyWhileItsColliderIsOn) {
    auto card = Place("card", Centre, {100, 100});
    auto trigger = card->GetGameObject()->AddComponent<AdvancedEventTrigger>();
    trigger->onLongPress.Add(Record("long press"));
    scripted.MoveMouse(Centre).NextFrame().MouseDown();
    Frames(40);
    scripted.MouseUp();
    Frames(2);
    EXPECT_EQ((std::vector<std::string>{"long press"}), seen);
    card->SetEnabled(false);
    trigger->OnLongPress();
    EXPECT_EQ(1u, seen.size());
}

// Dragging the larger touch area moves the bar as dragging the bar itself does; the relay
// ends with the bar.
TEST_F(WidgetsTest, AScrollBarFollowsDragsOnItsTouchArea) {
    auto plain = Place<ScrollBar>("plain", {1800, 540}, {20, 400});
    auto area = Place("list", {600, 540}, {500, 400});
    auto bar = Place<UIBetterScrollBar>("bar", {1880, 540}, {20, 400});
    bar->TouchListener = area;
    auto drag = [&](Vec2 from) {
        scripted.MoveMouse(from).NextFrame().MouseDown().NextFrame();
        scripted.MoveMouse(from + Vec2(0, 60)).NextFrame().MoveMouse(from + Vec2(0, 150)).NextFrame().MouseUp();
        Frames(5);
    };
    drag({1800, 400});
    drag({600, 400});
    EXPECT_GT(plain->Value(), 0);
    EXPECT_FLOAT_EQ(plain->Value(), bar->Value());

    Scene::Current().Destroy(bar->GetGameObject());
    Frame();
    drag({600, 400});
    EXPECT_TRUE(area->GetGameObject()->GetComponents<IPointerHandler>().empty()) << "the relay went with the bar";
}

// A panel that offers help on an icon while it is shown: the help keys over the icon and the
// icon's tooltip ask for it, and nothing does once the panel is hidden.
class SoundPanelView final : public BasePanelView {
public:
    std::shared_ptr<Widget> Icon;
    void SetVisible(bool isVisible) override {
        BasePanelView::SetVisible(isVisible);
        GameObject& icon = *Icon->GetGameObject();
        if (isVisible) {
            SubscribeHelp(icon, _help);
            SubscribeTooltip(icon, _tooltip, _tooltipGone);
        } else {
            UnsubscribeHelp(icon, _help);
            UnsubscribeTooltip(icon, _tooltip, _tooltipGone);
        }
    }

private:
    Callback _help = [this] { ShowHelpSignal.Dispatch(Icon, UIHelp::SoundIcon, false); };
    Callback _tooltip = [this] { ShowHelpSignal.Dispatch(Icon, UIHelp::SoundIcon, true); };
    Callback _tooltipGone = [this] { CloseHelpSignal.Dispatch(); };
};

TEST_F(WidgetsTest, APanelsHelpKeysAndTooltipAreSubscribedWhileItIsShown) {
    auto panel = Place("panel", Centre, {400, 100});
    auto view = panel->GetGameObject()->AddComponent<SoundPanelView>();
    view->Icon = Place("sound", Centre, {40, 40}, panel->GetGameObject(), 2);
    view->ShowHelpSignal.AddListener([&](const std::shared_ptr<Widget>& widget, UIHelp help, bool asTooltip) {
        seen.push_back(Format("{0} {1} {2}", widget->GetGameObject()->Name(), help, asTooltip ? "tooltip" : "key"));
    });
    view->CloseHelpSignal.AddListener([&] { seen.push_back("close"); });

    auto use = [&] {
        MoveTo(Centre);
        Tap(KeyCode::Slash);
        Tap(KeyCode::Question);
        Frames(70);
        MoveTo(Centre + Vec2(3, 0));
    };
    view->SetVisible(true);
    use();
    EXPECT_EQ((std::vector<std::string>{"sound SoundIcon key", "sound SoundIcon key", "sound SoundIcon tooltip", "close"}),
              seen);
    seen.clear();
    view->SetVisible(false);
    use();
    EXPECT_TRUE(seen.empty());

    auto plain = Place("plain", Away, {10, 10});
    BasePanelView::UnsubscribeHelp(*plain->GetGameObject(), Callback([] {}));
    BasePanelView::UnsubscribeTooltip(*plain->GetGameObject(), Callback([] {}));
    EXPECT_FALSE(plain->GetGameObject()->GetComponent<UIKeyListener>());
    EXPECT_FALSE(plain->GetGameObject()->GetComponent<UIBetterEventTrigger>());
}

}  // namespace
}  // namespace cv::test
