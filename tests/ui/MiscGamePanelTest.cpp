// The misc panel on the game screen's built-in template, with its mediator paired as the
// composition root pairs it: the sound button and the volume slider, the slider's pop-up,
// the rules button, and a template that lacks the optional controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HelpRequests.h"
#include "app/signals/ApplicationSignals.h"
#include "core/IAnalytics.h"
#include "core/screen/ScreenManager.h"
#include "core/settings/Settings.h"
#include "model/Model.h"
#include "model/players/Game.h"
#include "service/records/TableRecords.h"
#include "support/MemorySettings.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/MiscGamePanelMediator.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/menu/GameScreenView.h"
#include "ui/menu/ScreenTemplates.h"

namespace cv::test {
namespace {

// The icon reports, by name.
class IconReports : public IAnalytics {
public:
    void SendError(const std::string&, const std::string&) override {}
    void SendIconsHelpPressed() override { Lines.push_back("help"); }
    void SendIconsSoundPressed(bool on) override { Lines.push_back(on ? "sound on" : "sound off"); }
    void SendIconsFullscreenPressed(bool on) override { Lines.push_back(on ? "fullscreen" : "window"); }
    std::vector<std::string> Lines;
};

std::shared_ptr<Button> TemplateButton(GameObject& parent, const std::string& name) {
    return TemplateParts::Child<Button>(parent, name, 0, 0, 64, 64);
}

class MiscGamePanelTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        WithClickAudio();
        settings->SettingsProvider = std::make_shared<MemorySettings>();
        injector.BindValue(settings);
        injector.BindValue<IAnalytics>(analytics);
        injector.BindValue(showHelp);
        injector.BindValue(helpDialog);
        injector.BindValue(rules);
        injector.BindValue(std::make_shared<ScreenManager>(std::make_shared<ScreenResolutionChangedSignal>()));
        injector.BindValue<Model>(std::shared_ptr<Model>(&model, [](Model*) {}));
        mediators.Bind<MiscGamePanelView, MiscGamePanelMediator>();
        storage->Remove("GameScreen");  // the fixture's plain stand-in
        ScreenTemplates::Register();
        ScreenTemplates::AddTo(*storage);
        showHelp->AddListener([this](const std::shared_ptr<HelpRequestBase>& request) {
            if (auto ui = std::dynamic_pointer_cast<UIHelpRequest>(request)) helpTopics.push_back(ui->UIType);
        });
    }
    void TearDown() override {
        model.Clear();
        OverlayFixture::TearDown();
    }
    void WithRulePages(size_t pages) {
        auto info = std::make_shared<GameRulesInfo>();
        info->Rules = std::vector<GameRuleInfo>{GameRuleInfo{"book", "en", {}}};
        for (size_t i = 0; i < pages; ++i) info->Rules->front().Pages.push_back({"http://rules/p.png", 1});
        model.InitializeGame(nullptr, nullptr, info, std::nullopt, GamePartyStatus::Unknown, DateTime(), {});
    }
    std::shared_ptr<MiscGamePanelView> Show() {
        auto screen = manager->Show<GameScreenView>(GUIElements::GameScreen, ShowMethod::Simple, RenderCamera::PixelPerfect);
        EXPECT_TRUE(screen);
        Frame();
        return screen ? screen->Misc.lock() : nullptr;
    }
    static float Slider(const std::shared_ptr<MiscGamePanelView>& view) { return view->VolumeScroll.lock()->Value(); }
    static bool SliderUp(const std::shared_ptr<MiscGamePanelView>& view) {
        return view->VolumeScroll.lock()->GetGameObject()->ActiveSelf();
    }

    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<IconReports> analytics = std::make_shared<IconReports>();
    std::shared_ptr<ShowElementHelpSignal> showHelp = std::make_shared<ShowElementHelpSignal>();
    std::shared_ptr<ShowHelpDialogSignal> helpDialog = std::make_shared<ShowHelpDialogSignal>();
    std::shared_ptr<ShowGameRulesSignal> rules = std::make_shared<ShowGameRulesSignal>();
    std::vector<UIHelp> helpTopics;
    Model& model = Model::Instance();
};

// Muted, the slider shows 0 whatever the stored volume; switching the sound on shows the
// audio's volume, with a click and the report.
TEST_F(MiscGamePanelTest, TheSliderShowsZeroWhileMutedAndTheVolumeOnceTheSoundIsOn) {
    settings->Data.is_sound_on = false;
    settings->Data.sound_volume = 0.7f;
    audio->SetVolume(0.6f);
    auto view = Show();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->SoundBtn.lock()->State());
    EXPECT_FLOAT_EQ(0, Slider(view));

    const int clicks = Clicks();
    view->SoundBtn.lock()->Trigger();
    EXPECT_TRUE(settings->IsSoundOn());
    EXPECT_FLOAT_EQ(audio->Volume(), Slider(view));
    EXPECT_EQ(clicks + 1, Clicks());
    EXPECT_EQ((std::vector<std::string>{"sound on"}), analytics->Lines);
}

// A drag of the slider ended while the sound is off stores the volume and switches the sound
// on: two clicks and the "sound on" report.
TEST_F(MiscGamePanelTest, ReleasingTheSliderStoresTheVolumeAndSwitchesTheSoundOn) {
    settings->Data.is_sound_on = false;
    auto view = Show();
    ASSERT_TRUE(view);
    view->SoundBtnEventTrigger.lock()->OnHover(true);
    ASSERT_TRUE(SliderUp(view));
    EXPECT_FLOAT_EQ(110, view->VolumeScrollCollider.lock()->Height());
    const int clicks = Clicks();
    view->VolumeScroll.lock()->SetValue(0.25f);
    view->VolumeScrollEventTrigger.lock()->OnDragEnd();
    EXPECT_FLOAT_EQ(0.25f, settings->SoundVolume());
    EXPECT_TRUE(settings->IsSoundOn());
    EXPECT_TRUE(view->SoundBtn.lock()->State());
    EXPECT_EQ(clicks + 2, Clicks());
    EXPECT_EQ((std::vector<std::string>{"sound on"}), analytics->Lines);
}

// The slider stays up while the pointer moves from the button to the slider and its background
// within 0.1 s, and goes 0.1 s after the pointer has left them.
TEST_F(MiscGamePanelTest, TheSliderGoesATenthOfASecondAfterThePointerLeftIt) {
    auto view = Show();
    ASSERT_TRUE(view);
    auto background = view->ScrollBackgroundEventTrigger.lock();
    auto slider = view->VolumeScrollEventTrigger.lock();
    view->SoundBtnEventTrigger.lock()->OnHover(true);
    background->OnHover(false);
    Frame(0.05f);
    slider->OnHover(true);
    Frame(0.2f);
    EXPECT_TRUE(SliderUp(view));
    slider->OnHover(false);
    Frame(0.05f);
    EXPECT_TRUE(SliderUp(view));
    Frame(0.06f);
    EXPECT_FALSE(SliderUp(view));
}

// The rules button shows only with rule pages; a press asks for the rules with a click, and
// the panel's help names the rules icon only then.
TEST_F(MiscGamePanelTest, TheRulesButtonIsThereOnlyWhenTheGameHasRulePages) {
    for (size_t pages : {0u, 2u}) {
        SCOPED_TRACE(pages);
        WithRulePages(pages);
        helpTopics.clear();
        auto view = Show();
        ASSERT_TRUE(view);
        auto button = view->RulesBtn.lock();
        EXPECT_EQ(pages > 0, button->GetGameObject()->ActiveInHierarchy());
        view->ForceHelp();
        const bool rulesHelp = std::find(helpTopics.begin(), helpTopics.end(), UIHelp::RulesIcon) != helpTopics.end();
        EXPECT_EQ(pages > 0, rulesHelp);
        int asked = 0;
        const auto id = rules->AddListener([&] { ++asked; });
        if (pages > 0) button->OnClickSignal.Dispatch();
        EXPECT_EQ(pages > 0 ? 1 : 0, asked);
        rules->RemoveListener(id);
        for (const auto& root : overlay.PixelPerfectDialogs->Children().Snapshot()) Scene::Current().DestroyImmediate(root.get());
    }
}

// A template without a full-screen button, a slider or its triggers still sets up: the sound
// button then offers its help as a tooltip, and a resolution change touches nothing.
TEST_F(MiscGamePanelTest, APanelWithoutTheOptionalControlsStillSetsUp) {
    WindowTemplates::Register(ScreenTemplates::PanelPath(ScreenTemplates::MiscPanel), [](GameObject* parent) {
        auto root = GameObject::Create("MiscGamePanel", parent);
        root->SetActive(false);
        root->AddComponent<Widget>()->SetSize(128, 64);
        auto view = root->AddComponent<MiscGamePanelView>();
        auto sound = TemplateButton(*root, "SoundBtn");
        auto trigger = sound->GetGameObject()->AddComponent<ButtonTrigger>();
        trigger->MainButton = sound;
        view->SoundBtn = trigger;
        view->HelpBtn = TemplateButton(*root, "HelpBtn");
        return root;
    });
    auto view = Show();
    ScreenTemplates::Register();  // the built-in panel again for the other tests
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->GetFullscreenButtonWidget());
    view->UpdateVolumeScroll(0.5f);
    injector.Get<ScreenManager>()->UpdateResolution();
    Frame();
    EXPECT_TRUE(analytics->Lines.empty());
    view->ForceHelp();
    EXPECT_EQ((std::vector<UIHelp>{UIHelp::HelpIcon, UIHelp::SoundIcon}), helpTopics);
}

}  // namespace
}  // namespace cv::test
