// The phone's screens laid out in windows of several sizes, with the whole client in process
// on Mesa's software GL: the game screen at the start view and with the action panel of the
// deck, the main menu, the turn toast and the scoring screen. In each, every widget that is
// drawn or takes presses lies inside the window, and no two labels of one panel lie on each
// other. A picture of each screen is kept in the GL output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Texture2D.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/OverlayDrawList.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/TextLayout.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/UITexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gl/GlPictures.h"
#include "gl/GlSession.h"
#include "model/Model.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "model/states/ElementStateInfo.h"
#include "support/ClientFixture.h"
#include "support/FramePump.h"
#include "support/OverlayPaths.h"
#include "ui/hud/ActionPanelView.h"
#include "ui/menu/MainMenuPanelView.h"

namespace cv {
namespace {

struct WindowSize {
    int Width;
    int Height;
};

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return "/" + path;
}

// A widget's rectangle on the screen, in pixels from the bottom left.
struct ScreenRect {
    float Left, Bottom, Right, Top;
    bool Overlaps(const ScreenRect& other, float slack) const {
        return std::min(Right, other.Right) - std::max(Left, other.Left) > slack &&
               std::min(Top, other.Top) - std::max(Bottom, other.Bottom) > slack;
    }
};

ScreenRect RectOf(const Widget& widget) {
    const auto corners = widget.WorldCorners();
    auto* root = widget.Root();
    ScreenRect rect{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& corner : corners) {
        const Vec3 p = UICamera::WorldToScreenPoint(root ? root->Camera() : nullptr, corner);
        rect.Left = std::min(rect.Left, p.x);
        rect.Right = std::max(rect.Right, p.x);
        rect.Bottom = std::min(rect.Bottom, p.y);
        rect.Top = std::max(rect.Top, p.y);
    }
    return rect;
}

bool IsOverlay(const GameObject& object) {
    const GameObject* top = &object;
    while (top->Parent()) top = top->Parent();
    return top->Name() == "Overlay";
}

std::string Describe(const Widget& widget) {
    const ScreenRect r = RectOf(widget);
    std::ostringstream text;
    text << PathOf(*widget.GetGameObject()) << " [" << r.Left << ", " << r.Bottom << " .. " << r.Right << ", " << r.Top
         << "]";
    if (auto* label = dynamic_cast<const Label*>(&widget)) text << " \"" << label->ShownText() << "\"";
    return text.str();
}

// Whether the widget is part of the main menu's panel while the menu is closed: it waits
// behind the top edge, to slide down from there.
bool InClosedMenu(const Widget& widget) {
    for (const GameObject* up = widget.GetGameObject(); up; up = up->Parent())
        if (auto menu = up->GetComponent<MainMenuPanelView>()) {
            auto main = menu->MainContainer.lock();
            if (menu->IsVisible() || !main) return false;
            for (const GameObject* in = widget.GetGameObject(); in; in = in->Parent())
                if (in == main->GetGameObject()) return true;
            return false;
        }
    return false;
}

// What a player sees or presses: a picture, a text with something to show, or a hit target.
bool Shows(const Widget& widget) {
    if (!widget.IsActiveAndEnabled() || widget.Width() <= 0 || widget.Height() <= 0 || InClosedMenu(widget)) return false;
    if (auto* label = dynamic_cast<const Label*>(&widget)) return !label->ShownText().empty() && label->Alpha() > 0;
    if (auto* sprite = dynamic_cast<const Sprite*>(&widget)) return !sprite->SpriteName().empty() && sprite->Alpha() > 0;
    if (dynamic_cast<const UITexture*>(&widget)) return widget.Alpha() > 0;
    return widget.IsHitTarget() || dynamic_cast<const Button*>(&widget);
}

// Every widget shown off the window, and every two labels of one panel that lie on each other.
std::vector<std::string> LayoutFaults(const GameObject& overlay) {
    std::vector<std::string> faults;
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    constexpr float slack = 1;
    std::vector<std::shared_ptr<Label>> labels;
    for (const auto& widget : overlay.GetComponentsInChildren<Widget>(false)) {
        if (!Shows(*widget) || dynamic_cast<const OverlayRoot*>(widget.get())) continue;
        const ScreenRect r = RectOf(*widget);
        if (r.Left < -slack || r.Bottom < -slack || r.Right > width + slack || r.Top > height + slack)
            faults.push_back("off the window: " + Describe(*widget));
        if (auto label = std::dynamic_pointer_cast<Label>(widget)) labels.push_back(label);
    }
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (labels[i]->Panel() == labels[j]->Panel() && RectOf(*labels[i]).Overlaps(RectOf(*labels[j]), slack))
                faults.push_back("on each other: " + Describe(*labels[i]) + " and " + Describe(*labels[j]));
    return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

class PhoneLayout : public test::ClientFixture {
protected:
    PhoneLayout() : ClientFixture("cv-phone-layout") {}

    virtual WindowSize FirstSize() const { return {1280, 720}; }
    void SetUp() override {
        ClientFixture::SetUp();
        std::string error;
        ASSERT_TRUE(gl.Open("phone layout test", FirstSize().Width, FirstSize().Height, error)) << error;
        // As the client draws its overlay and measures its labels.
        OverlayDrawList::Install();
        TextLayout::InstallLabelMeasure();
        Input::Instance().SetBackend(&input);
    }
    void TearDown() override {
        Input::Instance().SetBackend(nullptr);
        ClientFixture::TearDown();
        gl.Close();
    }

    static std::string Name() { return std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()); }

    // The demo table as `corvana --table 1` opens it, at its start view.
    void BootAndSettle() {
        Boot(DemoTable());
        ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded >= 1; }, 60000)) << Dump();
        test::RunFrames(60);
    }
    void TapTheDeck() {
        Tap(Vec2(Camera::Main()->WorldToScreenPoint(Vec3(0, 0.1f, 10))));
        auto actions = Scene::Current().FindObjectOfType<ActionPanelView>();
        ASSERT_TRUE(actions && !actions->ShownButtons().empty()) << "the tap on the deck showed no actions";
    }

    void Tap(const Vec2& at) {
        input.TouchDown(0, at).NextFrame().TouchUp(0).NextFrame();
        test::RunFrames(30);
    }
    void Click(const std::string& path) {
        const auto at = CentreOf(path);
        ASSERT_TRUE(at) << path;
        Tap(*at);
    }
    bool Active(const std::string& path) const {
        auto object = Scene::Current().Find(path);
        return object && object->ActiveInHierarchy();
    }

    // The faults of the screen as it stands, with its picture kept under `screen`'s name.
    void ExpectLaidOut(const std::string& screen) {
        test::RunFrames(20);
        auto shot = std::make_shared<Texture2D>(Screen::Width(), Screen::Height());
        bool read = false;
        Runtime::Instance().Routines().Start(Grab(shot, read), nullptr, "grab");
        test::RunFrames(1);
        if (read) test::Keep(*shot, "phone-layout-" + screen + "-" + Name());
        const auto faults = LayoutFaults(*overlay.Object);
        EXPECT_TRUE(faults.empty()) << screen << " at " << Name() << ":\n" << Lines(faults);
    }

    static Routine Grab(std::shared_ptr<Texture2D> into, bool& read) {
        co_yield Wait::EndOfFrame();
        read = Renderer::ReadPixels(nullptr, 0, 0, into->Width(), into->Height(), *into);
    }

    test::GlWindow gl;
    ScriptedInput input;
};

class PhoneLayoutTest : public PhoneLayout, public ::testing::WithParamInterface<WindowSize> {
protected:
    WindowSize FirstSize() const override { return GetParam(); }
};

TEST_P(PhoneLayoutTest, EveryScreenLiesInsideTheWindowWithItsLabelsApart) {
    BootAndSettle();
    ASSERT_EQ(Screen::Width(), GetParam().Width);
    ASSERT_EQ(Screen::Height(), GetParam().Height);
    ExpectLaidOut("start");
    // The table's middle is the table's: a press on each element at the start view picks it,
    // not a widget over it.
    Model::Instance().ForEachElement([&](const std::shared_ptr<Element>& element) {
        if (!element->State() || element->Id() == 1) return;
        const auto p = element->State()->Position();
        const Vec3 screen = Camera::Main()->WorldToScreenPoint(Vec3(p.X, p.Y, p.Z));
        GameObject* hit = PointerEventSystem::Instance().Raycast(Vec2(screen));
        EXPECT_TRUE(hit && !IsOverlay(*hit)) << "element " << element->Id() << " at " << screen.x << ", " << screen.y
                                             << " lies under " << (hit ? PathOf(*hit) : std::string("nothing"));
    });

    // The deck's actions.
    TapTheDeck();
    ExpectLaidOut("deck");

    Click(test::overlay::kMenuButton);
    auto menu = Scene::Current().FindObjectOfType<MainMenuPanelView>();
    ASSERT_TRUE(menu && menu->IsVisible()) << "the menu's button did not open the menu";
    ExpectLaidOut("menu");
    Click(test::overlay::kMenuButton);

    Click("/Overlay/UI Root/RelativeDialogs/MobileGameScreen/TurnbasedPanel/EndTurnButton");
    ASSERT_TRUE(test::RunFramesUntil([&] { return Active(test::overlay::kTurnToastOk); })) << Dump();
    ExpectLaidOut("toast");
    Click(test::overlay::kTurnToastOk);

    // The scoring screen as the party's scoring opens it for the player who started it.
    SignalOf<ShowFinishScreenPanelSignal>(context->Injections())->Dispatch(Model::Instance().CurrentPlayer()->Id());
    ASSERT_TRUE(test::RunFramesUntil([&] { return Active(test::overlay::kFinishScreen); })) << Dump();
    ExpectLaidOut("scoring");
}

// The screens open in one size follow the window to another: the corners' buttons, the
// panels at the sides and the action row laid out again for the new width.
TEST_F(PhoneLayout, AResizedWindowLaysItsScreensOutAgain) {
    BootAndSettle();
    TapTheDeck();
    for (const WindowSize size : {WindowSize{1024, 576}, WindowSize{1920, 1080}, WindowSize{1280, 1024}}) {
        Screen::SetResolution(size.Width, size.Height, false);
        ASSERT_EQ(Screen::Width(), size.Width) << "the window did not take the size";
        ExpectLaidOut("resized");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhoneLayoutTest,
                         ::testing::Values(WindowSize{1024, 576}, WindowSize{1280, 720}, WindowSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

}  // namespace
}  // namespace cv
