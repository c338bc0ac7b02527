// The number pad and the colour selector on their built-in templates, through the window
// manager, with their mediators paired as the composition root pairs them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/ColorSelectorData.h"
#include "app/signals/ApplicationSignals.h"
#include "core/audio/AudioManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "platform/compose/CommandBinder.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/ColorSelectorMediator.h"
#include "ui/dialogs/NumPadMediator.h"
#include "ui/dialogs/PickDialogTemplates.h"
#include "ui/dialogs/ShowColorSelectorCommand.h"

namespace cv::test {
namespace {

// Opens the number pad and the colour selector through the window manager, clicks their grid
// buttons or presses the scripted mouse, and checks what comes back. A pick travels from the
// button to the signal that the view's Initialize returned, so a test adds its listener before it
// clicks. Closing takes frames, since destruction is deferred to a frame's end. SetUp relies on
// the base fixture having built the manager, the store and the binder first. One test goes in
// through the command instead and gets its answer on the request's own signal.
class PickDialogsTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        WithClickAudio();
        // The manager exists only once the base SetUp has run, so this binding cannot move above
        // that call.
        injector.BindValue<IWindowsManager>(manager);
        mediators.Bind<NumPadView, NumPadMediator>();
        mediators.Bind<ColorSelectorView, ColorSelectorMediator>();
        // The plain window carries no NumPadView, the view that ShowNumPad asks for, so it leaves
        // the store before the built-in template comes in under the same name.
        storage->Remove("NumPad");  // the fixture's plain stand-in
        PickDialogTemplates::Register();
        PickDialogTemplates::AddTo(*storage);
        // What lies behind the dialogs and takes the presses outside them.
        auto table = GameObject::Create("table", overlay.RelativeDialogs.get())->AddComponent<Widget>();
        // Larger than the 1920 x 1080 screen and at depth -100, so a press that misses a dialog
        // lands here and not on nothing.
        table->SetSize(5000, 5000);
        table->SetDepth(-100);
        table->SetHitTarget(true);
    }
    std::shared_ptr<NumPadView> ShowNumPad() {
        return manager->Show<NumPadView>(GUIElements::NumPad, ShowMethod::ModalNoVisualization, RenderCamera::Relative);
    }
    // Takes only active direct children that carry a Button, in child order, so index 0 is the
    // first position. Inactive children are left out of the count.
    static std::vector<std::shared_ptr<Button>> Buttons(const std::weak_ptr<Grid>& grid) {
        std::vector<std::shared_ptr<Button>> buttons;
        for (const auto& child : grid.lock()->GetGameObject()->Children())
            if (auto button = child->GetComponent<Button>(); button && child->ActiveSelf()) buttons.push_back(button);
        return buttons;
    }

    ScriptedInput scripted;
};

// Every button gives its position among the grid's children: the tenth, captioned "0",
// gives 10. The pick comes once the window is closed, with one click.
TEST_F(PickDialogsTest, ANumberPadOfTenButtonsGivesTheButtonsPosition) {
    for (int position = 1; position <= 10; ++position) {
        SCOPED_TRACE(position);
        // Clicks() counts over all recorded lines, so the earlier rounds' clicks must go before
        // this one is counted.
        backend->ClearLines();
        auto view = ShowNumPad();
        ASSERT_TRUE(view);
        auto picked = view->Initialize("How many?");
        EXPECT_EQ("How many?", view->Title.lock()->Text());
        std::vector<std::string> order;
        view->ItemClickedSignal.AddListener([&] { order.push_back("item"); });
        // The entry records whether the pad was open at the moment of the pick. "open False" after
        // "item" therefore proves the order: item signal, close, pick.
        picked->AddListener([&](int32_t number) {
            order.push_back(Format("pick {0}, open {1}", number, manager->IsOpened(GUIElements::NumPad)));
        });
        auto buttons = Buttons(view->Grid);
        ASSERT_EQ(10u, buttons.size());
        // Positions count from 1 and the vector from 0: position 10 clicks index 9.
        buttons[static_cast<size_t>(position - 1)]->OnClick();
        Frame();
        EXPECT_EQ((std::vector<std::string>{"item", Format("pick {0}, open False", position)}), order);
        EXPECT_EQ(1, Clicks());
        EXPECT_TRUE(input->KeyboardActive());
    }
}

TEST_F(PickDialogsTest, APressOutsideTheNumberPadClosesItWithoutAPick) {
    auto view = ShowNumPad();
    // Holding the object itself lets the test ask IsDestroyed after the window has gone from the
    // scene.
    auto window = view->GetGameObject()->shared_from_this();
    int picks = 0;
    view->Initialize("How many?")->AddListener([&](int32_t) { ++picks; });
    // The relative root scales by 1.5: (735, 180) lies on the background below the buttons.
    for (Vec2 at : {Vec2(735, 180), Vec2(100, 100)}) {
        // Each step gets a frame of its own, so that move, press and release are seen one after
        // the other.
        scripted.MoveMouse(at).NextFrame().MouseDown().NextFrame().MouseUp().NextFrame();
        for (int i = 0; i < 4; ++i) Frame();
        // Only the second point, (100, 100), lies outside the window. The first press must leave
        // it standing, which also makes the second round possible.
        EXPECT_EQ(at.x == 100, window->IsDestroyed());
    }
    EXPECT_EQ(0, picks);
    // Counted over both presses: one sound in all, and no pick from either.
    EXPECT_EQ(1, Clicks());
}

// Three colours to a row: the background is rows x cell height + 132 high.
TEST_F(PickDialogsTest, TheColourSelectorGrowsByRowsOfThree) {
    const std::vector<Color> palette = {{0, 0, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1},
                                        {1, 1, 1, 1}, {0.5f, 0, 0.5f, 1}, {0.5f, 0.3f, 0, 1}};
    // Rows is the colour count divided by three, rounded up: 7 gives 3, 3 gives 1 and 0 gives 0,
    // where only the 132 of the background's height remain.
    struct Case {
        size_t Colors;
        int32_t Rows;
    };
    for (const Case& c : {Case{7, 3}, Case{0, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.Colors);
        auto view = manager->Show<ColorSelectorView>(GUIElements::ColorSelector, ShowMethod::ModalNoVisualization,
                                                     RenderCamera::PixelPerfect);
        ASSERT_TRUE(view);
        std::vector<Color> offered(palette.begin(), palette.begin() + static_cast<std::ptrdiff_t>(c.Colors));
        std::vector<Color> picks;
        view->Initialize(offered)->AddListener([&](const Color& color) { picks.push_back(color); });
        auto buttons = Buttons(view->Grid);
        ASSERT_EQ(c.Colors, buttons.size());
        const auto cell = static_cast<int32_t>(view->Grid.lock()->CellHeight);
        EXPECT_FLOAT_EQ(static_cast<float>(c.Rows * cell + 132), view->Background.lock()->Height());
        if (c.Colors == 0) {
            // Without colours there is no button to click, so the mediator closes the window
            // before the next case opens its own.
            GuiMediator::Of(*view->GetGameObject())->Close();
            Frame();
            continue;
        }
        const size_t last = c.Colors - 1;
        EXPECT_EQ(Vec4(offered[last].r, offered[last].g, offered[last].b, 1), buttons[last]->HoverColor());
        // Rows run downwards from 0: with 7 colours the last button is in the third row, at -2 x
        // cell height, and with 3 it is in the first, at 0.
        EXPECT_FLOAT_EQ(-static_cast<float>((c.Rows - 1) * cell), buttons[last]->GetTransform().LocalPosition().y);
        buttons[last]->OnClick();
        Frame();
        EXPECT_EQ((std::vector<Color>{offered[last]}), picks);
        EXPECT_FALSE(manager->IsOpened(GUIElements::ColorSelector));
    }
}

// The command opens the selector modally on the pixel-perfect root and hands the pick to the
// request's signal.
TEST_F(PickDialogsTest, TheColourSelectorCommandAnswersTheRequestsSignal) {
    CommandBinder commands(injector);
    commands.Bind<ShowColorSelectorSignal>().To<ShowColorSelectorCommand>();
    auto answer = std::make_shared<Signal<Color>>();
    std::vector<Color> answers;
    answer->AddListener([&](const Color& color) { answers.push_back(color); });
    const std::vector<Color> offered = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    injector.Get<ShowColorSelectorSignal>()->Dispatch(std::make_shared<ColorSelectorData>(offered, answer));
    auto windows = manager->GetOpened(GUIElements::ColorSelector);
    ASSERT_EQ(1u, windows.size());
    EXPECT_EQ(overlay.PixelPerfectDialogs.get(), windows[0]->Parent());
    // The modal window holds the keyboard while it is open; it is active again once the pick has
    // closed the window.
    EXPECT_FALSE(input->KeyboardActive());
    Buttons(windows[0]->GetComponent<ColorSelectorView>()->Grid)[1]->OnClick();
    Frame();
    EXPECT_EQ((std::vector<Color>{offered[1]}), answers);
    EXPECT_TRUE(input->KeyboardActive());

    // A dispatch without a request logs an error and opens no window.
    injector.Get<ShowColorSelectorSignal>()->Dispatch(nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "without its request"));
    EXPECT_FALSE(manager->IsOpened(GUIElements::ColorSelector));
}

}  // namespace
}  // namespace cv::test
