// The built-in interface art as the built-in templates use it: every sprite a window template
// (or a piece its views make from a sample) holds, and every name its views put on a sprite
// later, is a frame of the interface atlas; every picture a template hands a view (help,
// tutorial, icon tables) exists. The atlas comes from the bundle the build makes of
// assets/bundles/interface.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GUIElements.h"
#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/OverlayArt.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/BuiltInArt.h"
#include "support/CapturingLogger.h"
#include "ui/UiBindings.h"
#include "ui/dialogs/ColorSelectorView.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/HelpDialogView.h"
#include "ui/framework/ButtonTrigger.h"
#include "ui/framework/OverlayScene.h"
#include "ui/framework/UITrigger.h"
#include "ui/hud/ActionPanelView.h"
#include "ui/hud/FinishScreenPanelView.h"
#include "ui/hud/PlayerSlotView.h"
#include "ui/hud/PlayersPanelView.h"
#include "ui/menu/GameRulesView.h"
#include "ui/menu/MainMenuPanelView.h"
#include "ui/menu/SceneHelperView.h"
#include "ui/menus/ListPopupView.h"
#include "ui/menus/radial/RadialMenuView.h"
#include "ui/notifications/SystemNotificationView.h"

namespace cv {
namespace {

// Builds the windows of the registered templates under one overlay scene and compares what they
// hold with the interface art. AllWindows instantiates the templates and asks Samples for the
// pieces that views make only on demand, and both tests walk the resulting trees. For the sprite
// test, LaterNames gathers names kept in view fields and StateNames drives the buttons through
// their states. Problems are collected as text lines and reported together at the end, so one run
// lists them all. SetUp has to succeed first, and TearDown destroys whatever was recorded in the
// shared list of made objects.
class InterfaceArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The capturing logger goes in before any template is instantiated, because the picture
        // test ends by searching this log for complaints raised along the way.
        Log::Install(log);
        Screen::SetSize(1920, 1080);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing bundle gives
        // this one message instead of a line for every sprite. TearDown still runs.
        ASSERT_TRUE(art.Loaded) << "the interface bundle of the build";
        UiBindings::Provide();
    }
    void TearDown() override {
        // The windows hang under the overlay, so they go before it. The list owns its objects,
        // which keeps each pointer valid even if an earlier step of the loop already destroyed
        // that object along with its parent. The logger is removed last and so still receives
        // anything logged during destruction.
        for (auto& object : made) Scene::Current().DestroyImmediate(object.get());
        Scene::Current().DestroyImmediate(overlay.Object.get());
        Log::Install(nullptr);
    }

    // Each window of every registered template, and the pieces its views make from samples.
    std::vector<std::shared_ptr<GameObject>> AllWindows() {
        std::vector<std::shared_ptr<GameObject>> trees;
        for (const auto& path : WindowTemplates::Paths()) {
            auto window = WindowTemplates::Load(path)->Instantiate(overlay.PixelPerfectDialogs.get());
            if (!window) {
                // A non-fatal failure: the template is reported by its path and the remaining ones
                // are still built and checked.
                ADD_FAILURE() << path << " makes no window";
                continue;
            }
            // The path becomes the object's name because the tests start their messages with the
            // tree's name. Pieces made from samples keep the names their builders gave them.
            window->SetName(path);
            trees.push_back(window);
            for (auto& piece : Samples(*window)) trees.push_back(piece);
        }
        // Recorded for TearDown, which is the only place these objects are destroyed.
        made.insert(made.end(), trees.begin(), trees.end());
        return trees;
    }

    // A sample is a function that builds a piece, not an object already in the window, so walking
    // the window alone would not reach its sprites. Each one that is set gets called here with the
    // window as its argument, and unset ones are skipped. A view with a new kind of sample needs
    // its own line here, or its pieces go unchecked.
    static std::vector<std::shared_ptr<GameObject>> Samples(GameObject& window) {
        std::vector<std::shared_ptr<GameObject>> pieces;
        auto add = [&](const std::shared_ptr<GameObject>& piece) {
            if (piece) pieces.push_back(piece);
        };
        auto builders = [&](const WindowTemplate::Builder& build) {
            if (build) add(build(&window));
        };
        for (const auto& view : window.GetComponentsInChildren<MainMenuPanelView>(true)) builders(view->ElementSample);
        for (const auto& view : window.GetComponentsInChildren<ListPopupView>(true)) builders(view->ElementSample);
        for (const auto& view : window.GetComponentsInChildren<PlayersPanelView>(true)) builders(view->SlotSample);
        for (const auto& view : window.GetComponentsInChildren<ColorSelectorView>(true)) builders(view->SampleItem);
        for (const auto& view : window.GetComponentsInChildren<GameRulesView>(true)) builders(view->ImageSample);
        for (const auto& view : window.GetComponentsInChildren<FinishScreenPanelView>(true))
            if (view->SampleRow) add(view->SampleRow(&window).Object);
        for (const auto& view : window.GetComponentsInChildren<ActionPanelView>(true))
            for (const auto* build : {&view->ActionButtonTemplate, &view->InfoButtonTemplate})
                if (*build) add((*build)(&window).Button->GetGameObject()->shared_from_this());
        for (const auto& view : window.GetComponentsInChildren<RadialMenuView>(true)) {
            if (view->InnerSegmentSample) add(view->InnerSegmentSample(&window)->GetGameObject()->shared_from_this());
            if (view->OuterSegmentSample) add(view->OuterSegmentSample(&window)->GetGameObject()->shared_from_this());
        }
        return pieces;
    }

    // The names a tree's views and buttons put on its sprites besides the ones they hold now.
    static std::vector<std::string> LaterNames(GameObject& tree) {
        // The names are taken as they stand, with no filtering, so a name left unset in a view is
        // checked against the atlas like the others.
        std::vector<std::string> names;
        for (const auto& trigger : tree.GetComponentsInChildren<UITrigger>(true)) {
            names.push_back(trigger->SpriteOn);
            names.push_back(trigger->SpriteOff);
        }
        for (const auto& view : tree.GetComponentsInChildren<SystemNotificationView>(true))
            for (const auto* name : {&view->NetrualIconName, &view->GoodIconName, &view->BadIconName}) names.push_back(*name);
        for (const auto& view : tree.GetComponentsInChildren<PlayerSlotView>(true)) {
            names.push_back(view->TakenSprite);
            names.push_back(view->FreeSprite);
        }
        return names;
    }

    // Every button's state pictures, shown one after another on its target.
    static std::vector<std::string> StateNames(GameObject& tree) {
        std::vector<std::string> names;
        for (const auto& button : tree.GetComponentsInChildren<Button>(true)) {
            auto target = button->StateTarget();
            // Without a target there is no sprite whose name could be read.
            if (!target) continue;
            // Remembered so that the button ends as it began: one that its template disabled is
            // not left enabled.
            const bool enabled = button->IsEnabled();
            // The name is read after each step, since the next step may replace it. A button that
            // starts enabled gives four names in turn: hovered, pressed, disabled and back at
            // rest. Press and hover are released before disabling, so the third reading is not
            // taken in the middle of a press.
            button->OnHover(true);
            names.push_back(target->SpriteName());
            button->OnPress(true);
            names.push_back(target->SpriteName());
            button->OnPress(false);
            button->OnHover(false);
            button->SetIsEnabled(false);
            names.push_back(target->SpriteName());
            button->SetIsEnabled(enabled);
            names.push_back(target->SpriteName());
        }
        return names;
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    test::BuiltInArt art;
    OverlayScene overlay = OverlayScene::Build();
    std::vector<std::shared_ptr<GameObject>> made;
};

TEST_F(InterfaceArtTest, EverySpriteOfTheBuiltInTemplatesIsAFrameOfTheInterfaceAtlas) {
    const auto atlas = OverlayArt::Atlas(OverlayArt::InterfaceAtlas);
    ASSERT_NE(nullptr, atlas);
    // A set, so the same sprite name missing several times under one object name in a window gives
    // a single line, and the report comes out sorted.
    std::set<std::string> missing;
    size_t sprites = 0;
    for (const auto& tree : AllWindows()) {
        const std::string where = tree->Name();
        auto check = [&](const std::string& name, const std::string& what) {
            if (!atlas->Sprites.contains(name)) missing.insert(where + ": " + what + " '" + name + "'");
        };
        // The sprites are read as the template made them, before StateNames below starts changing
        // button pictures on the same tree.
        for (const auto& sprite : tree->GetComponentsInChildren<Sprite>(true)) {
            ++sprites;
            if (sprite->AtlasName() != OverlayArt::InterfaceAtlas)
                missing.insert(where + ": " + sprite->GetGameObject()->Name() + " names no interface atlas");
            check(sprite->SpriteName(), sprite->GetGameObject()->Name());
        }
        for (const auto& name : LaterNames(*tree)) check(name, "a view's later picture");
        for (const auto& name : StateNames(*tree)) check(name, "a button's state");
    }
    // Guards against an empty pass: with no windows or no sprites found, nothing would be missing
    // either. At least 101 sprites must have been seen.
    EXPECT_GT(sprites, 100u) << "the templates hold their sprites";
    // The streamed message is evaluated only when the expectation fails, so the text is not built
    // on a passing run.
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all;
        for (const auto& line : missing) all += line + "\n";
        return all;
    }();
}

TEST_F(InterfaceArtTest, EveryPictureATemplateHandsItsViewsExists) {
    std::vector<std::string> missing;
    auto expect = [&](const std::shared_ptr<Texture2D>& picture, const std::string& what) {
        // The null test comes first, so the width is asked only of a picture that exists. A
        // texture object with no width counts as missing too.
        if (!picture || picture->Width() <= 0) missing.push_back(what);
    };
    for (const auto& tree : AllWindows()) {
        const std::string where = tree->Name() + ": ";
        for (const auto& view : tree->GetComponentsInChildren<SceneHelperView>(true)) {
            for (const auto& entry : view->HelpList) expect(entry.HelpTexture, where + "element " + EnumName(entry.TargetType));
            for (const auto& entry : view->UIHelpList) expect(entry.HelpTexture, where + "control " + EnumName(entry.TargetType));
            for (const auto& entry : view->TutorialsList)
                expect(entry.TutorialTexture, where + "tutorial " + EnumName(entry.TutorialType));
        }
        for (const auto& view : tree->GetComponentsInChildren<HelpDialogView>(true))
            expect(view->DefaultHelpTexture, where + "the help dialog's picture");
        for (const auto& view : tree->GetComponentsInChildren<ActionPanelView>(true)) {
            // The loop below checks only the entries present, so a shortened list would pass it
            // unnoticed. With 28 icons this line fails even if all 28 are good.
            EXPECT_GE(view->Icons.size(), 29u);
            for (size_t i = 0; i < view->Icons.size(); ++i) expect(view->Icons[i], where + "action icon " + std::to_string(i));
        }
        for (const auto& view : tree->GetComponentsInChildren<RadialMenuView>(true)) {
            for (size_t i = 0; i < view->Icons.size(); ++i) expect(view->Icons[i], where + "radial icon " + std::to_string(i));
            for (const auto& icon : view->OuterIcons) expect(icon, where + "radial swatch");
        }
    }
    // The phone's help window carries its picture in its template.
    auto mobile = WindowTemplates::Load(DialogTemplates::PathOf(GUIElements::MobileHelp))->Instantiate(overlay.PixelPerfectDialogs.get());
    // This window is made outside AllWindows, so it has to be recorded here for TearDown to
    // destroy it.
    made.push_back(mobile);
    expect(mobile->GetComponentInChildren<UITexture>(true)->MainTexture(), "the phone's help window's picture");
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all;
        for (const auto& line : missing) all += line + "\n";
        return all;
    }();
    // Covers pictures that were reported missing while the windows were being built, including any
    // that the loops above do not look at.
    EXPECT_FALSE(log->Contains(LogLevel::Error, "The interface art has no picture"));
}

}  // namespace
}  // namespace cv
