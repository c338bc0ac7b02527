// The help and tutorial overlay from its built-in template: element, control and tutorial
// pictures, how each closes (help keys, a click, a tooltip's keys only), where each is
// placed, the tutorial window's buttons and box, the tutorial's own close and hide, a change
// of resolution, and what reaches the tutorial when help closes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/HelpRequests.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "core/screen/ScreenManager.h"
#include "engine/content/Texture2D.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Toggle.h"
#include "engine/overlay/UITexture.h"
#include "support/HeardSounds.h"
#include "ui/OverlayFixture.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/framework/TextButton.h"
#include "ui/framework/UIBetterEventTrigger.h"
#include "ui/menu/SceneHelperMediator.h"
#include "ui/menu/SceneHelperTemplates.h"
#include "ui/menu/ShowSceneHelpCommand.h"

namespace cv::test {
namespace {

using Texts = std::vector<std::string>;
const Vec2 Centre{960, 540};

class HelpOverlayTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        SceneHelperTemplates::Register();
        SceneHelperTemplates::AddTo(*storage);
        injector.BindValue<IAudioManager>(sounds.Audio);
        injector.BindValue(screens);
        mediators.Bind<SceneHelperView, SceneHelperMediator>();
        SignalOf<TutorialTriggerSignal>(injector)->AddListener([this](TutorialType t) { sent.push_back("trigger " + EnumName(t)); });
        SignalOf<CloseTutorialSignal>(injector)->AddListener([this](TutorialType t) { sent.push_back("close " + EnumName(t)); });
        SignalOf<SwitchTutorialSignal>(injector)->AddListener([this](TutorialType t, bool next) {
            sent.push_back(Format("switch {0} {1}", t, next));
        });
        SignalOf<SwitchTutorialCheckboxSignal>(injector)->AddListener([this](TutorialType t, bool ignore) {
            sent.push_back(Format("ignore {0} {1}", t, ignore));
        });
        SignalOf<CloseSceneHelpSignal>(injector)->AddListener([this] { sent.push_back("close help"); });
    }

    // A help window, shown as the help command shows it (a tooltip simply, other help modally).
    std::shared_ptr<SceneHelperView> Open(bool tooltip = false) {
        auto view = manager->Show<SceneHelperView>(GUIElements::SceneHelper,
                                                   tooltip ? ShowMethod::Simple : ShowMethod::ModalNoVisualization,
                                                   RenderCamera::PixelPerfect);
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        for (auto& entry : view->HelpList) entry.HelpTexture = picture;
        for (auto& entry : view->UIHelpList) entry.HelpTexture = picture;
        for (auto& entry : view->TutorialsList) entry.TutorialTexture = picture;
        return view;
    }
    TutorialAlias& Entry(SceneHelperView& view, TutorialType type) {
        for (auto& entry : view.TutorialsList)
            if (entry.TutorialType == type) return entry;
        ADD_FAILURE() << "no entry " << EnumName(type);
        return view.TutorialsList.front();
    }
    void Tap(KeyCode key) {
        scripted.KeyDown(key).NextFrame().KeyUp(key);
        Frame();
        Frame();
    }
    // A click on the middle of the view's picture.
    void ClickOnPicture(const SceneHelperView& view) {
        const auto corners = view.TextureContainer.lock()->WorldCorners();
        ClickAt(OverlayUiHelper::WorldToScreenSpace((corners[0] + corners[2]) * 0.5f, RenderCamera::PixelPerfect));
    }
    void ClickAt(Vec2 at) {
        scripted.MoveMouse(at).NextFrame().MouseDown().NextFrame().MouseUp();
        for (int i = 0; i < 4; ++i) Frame();
    }
    static bool Closed(const std::shared_ptr<SceneHelperView>& view) { return !view->GetGameObject() || view->GetGameObject()->IsDestroyed(); }
    static std::shared_ptr<Button> ButtonOf(const std::weak_ptr<TextButton>& button) { return button.lock()->Button.lock(); }
    static Vec2 At(const SceneHelperView& view) {
        const Vec3 p = view.GetTransform().LocalPosition();
        return {p.x, p.y};
    }

    ScriptedInput scripted;
    HeardSounds sounds;
    std::shared_ptr<ScreenManager> screens = std::make_shared<ScreenManager>(std::make_shared<ScreenResolutionChangedSignal>());
    std::shared_ptr<Texture2D> picture = std::make_shared<Texture2D>(200, 100);
    Texts sent;
};

// The help keys and a click on the picture close element and control help, but a tutorial
// window stays open, even one whose entry says it hides by keys and click.
TEST_F(HelpOverlayTest, KeysAndClicksCloseHelpButNotATutorialWindow) {
    struct Kind {
        const char* Name;
        std::function<bool(SceneHelperView&)> Show;
        bool Closes;
    };
    const Kind kinds[] = {
        {"element help", [](SceneHelperView& v) { return v.Show(Centre, SceneHelpRequest(GameElementType::Cards)); }, true},
        {"control help",
         [](SceneHelperView& v) { return v.Show(std::make_shared<UIHelpRequest>(std::weak_ptr<Widget>(), UIHelp::MainMenu, false)); },
         true},
        {"tutorial window",
         [this](SceneHelperView& v) {
             Entry(v, TutorialType::Tutorial1).HideByKeysAndClick = true;
             return v.Show(std::make_shared<TutorialRequest>(std::weak_ptr<Widget>(), TutorialType::Tutorial1, false));
         },
         false},
    };
    struct Action {
        const char* Name;
        std::function<void(const SceneHelperView&)> Run;
    };
    const Action actions[] = {
        {"slash", [this](const SceneHelperView&) { Tap(KeyCode::Slash); }},
        {"question mark", [this](const SceneHelperView&) { Tap(KeyCode::Question); }},
        {"click", [this](const SceneHelperView& v) { ClickOnPicture(v); }},
    };
    for (const auto& kind : kinds)
        for (const auto& action : actions) {
            SCOPED_TRACE(std::string(kind.Name) + " by " + action.Name);
            scripted.MoveMouse(Centre);
            Frame();
            auto view = Open();
            ASSERT_TRUE(view);
            ASSERT_TRUE(kind.Show(*view));
            Frame();
            action.Run(*view);
            EXPECT_EQ(kind.Closes, Closed(view));
            if (!Closed(view)) Scene::Current().DestroyImmediate(view->GetGameObject());
            Frame();
        }
}

// A control tooltip catches no clicks, but the help keys close it; its close tells the tutorial
// nothing. Closing other help asks for the third tutorial step and closes every other help
// overlay too.
TEST_F(HelpOverlayTest, ATooltipIgnoresClicksAndClosingHelpTellsTheTutorial) {
    scripted.MoveMouse(Centre);
    Frame();
    auto tooltip = Open(true);
    ASSERT_TRUE(tooltip->Show(std::make_shared<UIHelpRequest>(std::weak_ptr<Widget>(), UIHelp::Hand, true)));
    Frame();
    EXPECT_FALSE(tooltip->EventTrigger.lock()->GetGameObject()->ActiveSelf());
    ClickOnPicture(*tooltip);
    EXPECT_FALSE(Closed(tooltip));
    Tap(KeyCode::Slash);
    EXPECT_TRUE(Closed(tooltip));
    EXPECT_EQ(Texts{"close help"}, sent);

    sent.clear();
    auto element = Open();
    ASSERT_TRUE(element->Show(Centre, SceneHelpRequest(GameElementType::Dice)));
    auto other = Open(true);
    ASSERT_TRUE(other->Show(std::make_shared<UIHelpRequest>(std::weak_ptr<Widget>(), UIHelp::ChatType, true)));
    Frame();
    element->CloseSignal.Dispatch();
    Frame();
    EXPECT_TRUE(Closed(element));
    EXPECT_TRUE(Closed(other));
    // The element help's close asks for the step and tells the others; the tooltip it closed
    // adds its own notice only.
    EXPECT_EQ((Texts{"trigger Tutorial3", "close help", "close help"}), sent);
}

// Placement: a tutorial without a widget at the screen centre plus its offset, control help
// without a widget at the last pointer position plus its offset, control help of a widget at
// the widget's pivot; the picture takes the texture's size.
TEST_F(HelpOverlayTest, PicturesArePlacedByTheirAnchorAndOffset) {
    auto tutorial = Open();
    Entry(*tutorial, TutorialType::Tutorial2).Offsset = Vec2(30, -20);
    ASSERT_TRUE(tutorial->Show(std::make_shared<TutorialRequest>(std::weak_ptr<Widget>(), TutorialType::Tutorial2, false)));
    EXPECT_EQ(Vec2(30, -20), At(*tutorial));
    EXPECT_FLOAT_EQ(200, tutorial->TextureContainer.lock()->Width());
    EXPECT_FLOAT_EQ(100, tutorial->TextureContainer.lock()->Height());
    EXPECT_EQ(Pivot::Bottom, tutorial->TextureContainer.lock()->GetPivot());
    Scene::Current().DestroyImmediate(tutorial->GetGameObject());

    scripted.MoveMouse(Vec2(1000, 600));
    Frame();
    auto pointer = Open();
    ASSERT_TRUE(pointer->Show(std::make_shared<UIHelpRequest>(std::weak_ptr<Widget>(), UIHelp::SoundIcon, false)));
    EXPECT_EQ(Vec2(40 + 8, 60 - 8), At(*pointer));
    Scene::Current().DestroyImmediate(pointer->GetGameObject());

    auto control = GameObject::Create("Control", overlay.RelativeRoot->GetGameObject())->AddComponent<Widget>();
    control->SetSize(100, 40);
    control->GetTransform().SetLocalPosition(Vec3(-200, 100, 0));
    auto anchored = Open();
    ASSERT_TRUE(anchored->Show(std::make_shared<UIHelpRequest>(control, UIHelp::RulesIcon, false)));
    const Vec2 corner = OverlayUiHelper::WorldToScreenSpace(OverlayUiHelper::CornerByPoint(*control, Pivot::BottomRight));
    EXPECT_EQ(OverlayUiHelper::ToRootSpace(corner + Vec2(8, -8), RenderCamera::PixelPerfect), At(*anchored));
}

// The tutorial window's buttons: the object named NextButton closes (once, however often it is
// pressed), the one named CloseButton goes on; the box reports each change with a click.
TEST_F(HelpOverlayTest, TheTutorialWindowsButtonsAndBox) {
    auto view = Open();
    EXPECT_FALSE(view->Checkbox.lock()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ButtonOf(view->NextButton)->GetGameObject()->ActiveSelf());
    auto& entry = Entry(*view, TutorialType::Tutorial4);
    entry.ShowCheckbox = true;
    ASSERT_TRUE(view->Show(std::make_shared<TutorialRequest>(std::weak_ptr<Widget>(), TutorialType::Tutorial4, false)));
    EXPECT_TRUE(view->Checkbox.lock()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ButtonOf(view->NextButton)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ButtonOf(view->CloseButton)->GetGameObject()->ActiveSelf());

    sounds.Take();
    auto box = view->Checkbox.lock();
    box->SetValue(true);
    box->SetValue(true);
    box->SetValue(false);
    EXPECT_EQ((Texts{"ignore Tutorial4 True", "ignore Tutorial4 False"}), sent);
    EXPECT_EQ((Texts{"Click", "Click"}), sounds.Take());

    sent.clear();
    ButtonOf(view->CloseButton)->OnClick();
    ButtonOf(view->CloseButton)->OnClick();
    EXPECT_EQ(Texts{"switch Tutorial4 True"}, sent);
    sent.clear();
    ButtonOf(view->NextButton)->OnClick();
    ButtonOf(view->NextButton)->OnClick();
    EXPECT_EQ(Texts{"close Tutorial4"}, sent);
    // The tutorial closes or replaces the window; the plain close leaves it open.
    Frame();
    EXPECT_FALSE(Closed(view));
    SignalOf<CloseSceneHelpSignal>(injector)->Dispatch();
    Frame();
    EXPECT_FALSE(Closed(view));
}

// After a change of resolution the tutorial picture is anchored again, while the box and the
// buttons keep the offsets of the first show.
TEST_F(HelpOverlayTest, AChangeOfResolutionPlacesTheTutorialAgain) {
    auto view = Open();
    auto& entry = Entry(*view, TutorialType::Welcome);
    entry.CheckboxOffset = Vec2(10.7f, -4.2f);
    entry.NextButtonOffset = Vec2(-6, 3);
    auto box = view->Checkbox.lock();
    auto close = ButtonOf(view->NextButton);
    const Vec3 boxAt = box->GetTransform().LocalPosition(), closeAt = close->GetTransform().LocalPosition();
    ASSERT_TRUE(view->Show(std::make_shared<TutorialRequest>(std::weak_ptr<Widget>(), TutorialType::Welcome, false)));
    EXPECT_EQ(boxAt + Vec3(10, -4, 0), box->GetTransform().LocalPosition());
    EXPECT_EQ(closeAt + Vec3(-6, 3, 0), close->GetTransform().LocalPosition());
    EXPECT_EQ(Vec2(0, 0), At(*view));

    Screen::SetSize(1280, 1080);
    overlay.PerfectRoot->Refresh();
    view->GetTransform().SetLocalPosition(Vec3(500, 500, 0));
    screens->ResolutionChanged().Dispatch(Vec2(1280, 1080));
    EXPECT_EQ(Vec2(0, 0), At(*view));
    EXPECT_EQ(boxAt + Vec3(10, -4, 0), box->GetTransform().LocalPosition());
    EXPECT_EQ(closeAt + Vec3(-6, 3, 0), close->GetTransform().LocalPosition());
}

// The tutorial closes its own window by type, without a trigger or the help close; it hides
// and shows it again by type; other types change nothing.
TEST_F(HelpOverlayTest, TheTutorialClosesAndHidesItsWindowByType) {
    auto view = Open();
    ASSERT_TRUE(view->Show(std::make_shared<TutorialRequest>(std::weak_ptr<Widget>(), TutorialType::Tutorial5, false)));
    auto panel = view->GetGameObject()->GetComponent<ClipPanel>();
    SignalOf<TutorialHideSignal>(injector)->Dispatch(TutorialType::Tutorial6, false);
    EXPECT_FLOAT_EQ(1, panel->Alpha());
    SignalOf<TutorialHideSignal>(injector)->Dispatch(TutorialType::Tutorial5, false);
    EXPECT_FLOAT_EQ(0, panel->Alpha());
    SignalOf<TutorialHideSignal>(injector)->Dispatch(TutorialType::Tutorial5, true);
    EXPECT_FLOAT_EQ(1, panel->Alpha());

    SignalOf<CloseCurrentTutorialSignal>(injector)->Dispatch(TutorialType::Tutorial6);
    Frame();
    EXPECT_FALSE(Closed(view));
    SignalOf<CloseCurrentTutorialSignal>(injector)->Dispatch(TutorialType::Tutorial5);
    Frame();
    EXPECT_TRUE(Closed(view));
    EXPECT_TRUE(sent.empty());
    // The handlers of a window that is gone do nothing.
    SignalOf<TutorialHideSignal>(injector)->Dispatch(TutorialType::Tutorial5, false);
    SignalOf<CloseSceneHelpSignal>(injector)->Dispatch();
}

// Help that has nothing to show closes through the window manager whatever its kind: the
// modal keyboard lock and camera scrolling are given back, and a tooltip, which took no
// lock, leaves another holder's lock alone.
TEST_F(HelpOverlayTest, HelpWithNothingToShowClosesThroughTheWindowManager) {
    injector.BindValue<IWindowsManager>(manager);
    ShowSceneHelpCommand command(injector);
    struct Case {
        const char* Name;
        std::shared_ptr<HelpRequestBase> Request;
        bool Tooltip;
    };
    const Case cases[] = {
        {"tutorial", std::make_shared<TutorialRequest>(std::weak_ptr<Widget>(), static_cast<TutorialType>(99), false), false},
        {"element", std::make_shared<SceneHelpRequest>(static_cast<GameElementType>(99)), false},
        {"control", std::make_shared<UIHelpRequest>(std::weak_ptr<Widget>(), static_cast<UIHelp>(99), false), false},
        {"tooltip", std::make_shared<TutorialRequest>(static_cast<TutorialType>(99)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Tooltip) input->LockKeyboard();  // another holder's lock
        command.Execute(c.Request);
        Frame();
        EXPECT_FALSE(manager->IsOpened(GUIElements::SceneHelper));
        EXPECT_EQ(input->KeyboardActive(), !c.Tooltip);
        EXPECT_TRUE(scene->Camera()->ScrollEnebled());
        if (c.Tooltip) input->UnlockKeyboard();
    }
}

// Nothing to show: each kind logs and answers false.
TEST_F(HelpOverlayTest, NothingToShowIsLogged) {
    auto view = Open();
    view->HelpList.clear();
    view->UIHelpList.clear();
    view->TutorialsList.push_back(TutorialAlias{});
    struct Case {
        std::function<bool()> Show;
        const char* Error;
    };
    const Case cases[] = {
        {[&] { return view->Show(Centre, SceneHelpRequest(GameElementType::Bags)); }, "No help sprite found for game element Bags"},
        {[&] { return view->Show(std::make_shared<UIHelpRequest>(std::weak_ptr<Widget>(), UIHelp::Hand, false)); },
         "No help sprite found for ui element Hand"},
        {[&] { return view->Show(std::make_shared<TutorialRequest>(TutorialType::Uninitialized)); }, "No tutorial sprite found"},
        {[&] { return view->Show(std::make_shared<TutorialRequest>(static_cast<TutorialType>(99))); }, "No tutorial sprite found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Error);
        log->Clear();
        EXPECT_FALSE(c.Show());
        EXPECT_TRUE(log->Contains(LogLevel::Error, c.Error));
    }
}

}  // namespace
}  // namespace cv::test
