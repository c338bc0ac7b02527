// The setup editor's dialogs on their built-in templates, with their mediators paired as the
// composition root pairs them: the settings dialog opened by its command and saved by the save
// command, the catalog's detail popup and its first-press rule, and the table-size dialog on a
// real table through the table service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppElement.h"
#include "base/Format.h"
#include "app/SaveSetupSettingsCommand.h"
#include "app/dialogs/ShowSettingsDialogCommand.h"
#include "core/input/IInputDispatcher.h"
#include "engine/content/TemplateAsset.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Templates.h"
#include "game/TableService.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/elements/Table.h"
#include "platform/compose/MediationBinder.h"
#include "scene/build/SceneTemplates.h"
#include "scene/table/GameTableView.h"
#include "service/records/ManifestInfo.h"
#include "support/FixedTexts.h"
#include "support/MemorySettings.h"
#include "support/SceneFixture.h"
#include "ui/OverlayFixture.h"
#include "ui/catalog/CatalogDetailMediator.h"
#include "ui/dialogs/TableResolutionDialogMediator.h"
#include "ui/dialogs/ToolDialogTemplates.h"
#include "ui/setup/SettingsPanelMediator.h"
#include "ui/setup/SetupTemplates.h"

namespace cv::test {
namespace {

// Fixture for the settings dialog and the catalog's detail popup. It pairs the views with their
// mediators, keeps preferences in memory and joins the save signal to the save command by hand, so
// a test can follow one OK from a toggle into the model, the preferences and the quality level.
class SetupDialogsTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        WithClickAudio();
        storage->Remove("CatalogDetail");  // the fixture's plain stand-in
        SetupTemplates::Register();
        SetupTemplates::AddTo(*storage);
        injector.BindValue<IWindowsManager>(manager);
        // The model is a singleton, so the pointer gets an empty deleter; with the default one,
        // the last owner to let go would delete an object it does not own.
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<ILocalSettingsProvider>(preferences);
        injector.BindValue(saveSignal);
        // The data is recorded before the command runs, so saved holds what was sent while the
        // model and the preferences show what the command made of it.
        saveSignal->AddListener([this](const SetupSettingsData& data) {
            saved.push_back(data);
            SaveSetupSettingsCommand(&model, preferences).Execute(data);
        });
        mediators.Bind<SettingsPanelView, SettingsPanelMediator>();
        mediators.Bind<CatalogDetailView, CatalogDetailMediator>();
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        model.Setup()->AllowDecks = true;
        model.Setup()->AllowHand = false;
        // The level is static state that outlives a test, so it starts from a known value here. A
        // failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(QualitySettings::SetQualityLevel(2));
    }
    void TearDown() override {
        model.SetSetup(nullptr);
        model.SetMode(ModelMode::Undefined);
        OverlayFixture::TearDown();
    }
    // Runs the command that opens the dialog, lets one frame pass and takes the view from the last
    // window listed under that id. The result is null when no window opened, so callers assert on
    // it first.
    std::shared_ptr<SettingsPanelView> OpenSettings() {
        Injector::Construct<ShowSettingsDialogCommand>(injector)->Execute();
        Frame();
        auto windows = manager->GetOpened(GUIElements::SettingsPanel);
        return windows.empty() ? nullptr : windows.back()->GetComponent<SettingsPanelView>();
    }
    // The position in the result is the quality level: {false, true, false} stands for level 1.
    // The toggles are locked without a check, so the dialog must still be alive.
    static std::vector<bool> Qualities(const SettingsPanelView& view) {
        std::vector<bool> on;
        for (const auto& toggle : view.QualityToggles) on.push_back(toggle.lock()->Value());
        return on;
    }

    Model& model = Model::Instance();
    std::shared_ptr<MemorySettings> preferences = std::make_shared<MemorySettings>();
    std::shared_ptr<SaveSetupSettingsSignal> saveSignal = std::make_shared<SaveSetupSettingsSignal>();
    std::vector<SetupSettingsData> saved;
};

TEST_F(SetupDialogsTest, TheSettingsDialogShowsTheStoredQualityAndTheSetupsPermissions) {
    struct Case {
        const char* Name;
        ModelMode Mode;
        std::string Stored;
        std::vector<bool> Qualities;
        bool TogglesShown;
    };
    // An empty Stored puts in no key at all, and the third toggle then expected matches level 2
    // from SetUp. A stored "7" has no toggle among the three, so none is on.
    const Case cases[] = {
        {"first opening", ModelMode::Setup, "", {false, false, true}, true},
        {"a stored level", ModelMode::Setup, "0", {true, false, false}, true},
        {"a level beyond the toggles", ModelMode::Setup, "7", {false, false, false}, true},
        {"in game", ModelMode::Game, "1", {false, true, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        model.SetMode(c.Mode);
        preferences->Values.clear();
        if (!c.Stored.empty()) preferences->Values["QualitySettings"] = c.Stored;
        auto view = OpenSettings();
        ASSERT_TRUE(view);
        EXPECT_EQ(c.Qualities, Qualities(*view));
        EXPECT_EQ(c.TogglesShown, view->_enableDecksToggle.lock()->GetGameObject()->ActiveSelf());
        EXPECT_EQ(c.TogglesShown, view->_enableHand.lock()->GetGameObject()->ActiveSelf());
        // Checked in game as well: a hidden toggle still carries the setup's value, so an OK in
        // game can send the permissions back unchanged.
        EXPECT_TRUE(view->_enableDecksToggle.lock()->Value());
        EXPECT_FALSE(view->_enableHand.lock()->Value());
        view->_closeButton.lock()->OnClick();
        Frame();
        EXPECT_FALSE(manager->IsOpened(GUIElements::SettingsPanel));
    }
    EXPECT_TRUE(saved.empty()) << "the close button saves nothing";
}

// Each case checks one OK at both ends, the data sent and what the command did with it. Sending a
// level and writing it are separate: with "2" stored and nothing picked, 2 is sent but Writes
// stays 0, while picking 1 sends 1 and writes once.
TEST_F(SetupDialogsTest, OkSavesWhatIsChosenAndWritesTheQualityOnlyWhenItChanged) {
    struct Case {
        const char* Name;
        ModelMode Mode;
        std::string Stored;
        int32_t Pick;  // the quality toggle switched on, -1 none
        bool Hand;
        int32_t SentQuality;
        int Writes;
        bool AllowHand;
    };
    // In the last case "9" lights no toggle, so -1 is sent: nothing is written and the level stays
    // at 2, yet the hand permission is still saved.
    const Case cases[] = {
        {"unchanged", ModelMode::Setup, "2", -1, false, 2, 0, false},
        {"a new level and the hand", ModelMode::Setup, "2", 1, true, 1, 1, true},
        {"in game the permissions come back as they were", ModelMode::Game, "2", 0, false, 0, 1, false},
        {"no level on", ModelMode::Setup, "9", -1, true, -1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share the model and the level, so both are put back first. Case two leaves the
        // hand allowed; carried over, that would break the false expected in game.
        ASSERT_TRUE(QualitySettings::SetQualityLevel(2));
        model.SetMode(c.Mode);
        model.Setup()->AllowHand = false;
        preferences->Values = {{"QualitySettings", c.Stored}};
        preferences->Writes = 0;
        saved.clear();
        auto view = OpenSettings();
        ASSERT_TRUE(view);
        if (c.Pick >= 0) view->QualityToggles[static_cast<size_t>(c.Pick)].lock()->OnClick();
        if (c.Hand) view->_enableHand.lock()->OnClick();
        view->_okButton.lock()->OnClick();
        Frame();
        ASSERT_EQ(1u, saved.size());
        EXPECT_EQ(c.SentQuality, saved[0].QualitySettings);
        EXPECT_EQ(c.Writes, preferences->Writes);
        EXPECT_EQ(c.AllowHand, model.Setup()->AllowHand);
        EXPECT_TRUE(model.Setup()->AllowDecks);
        EXPECT_EQ(c.SentQuality >= 0 ? c.SentQuality : 2, QualitySettings::GetQualityLevel());
        EXPECT_FALSE(manager->IsOpened(GUIElements::SettingsPanel));
    }
    // Four cases with one OK each. The four toggle clicks made along the way must not sound, or
    // the total would be 8.
    EXPECT_EQ(4, Clicks()) << "each close clicks once";
}

// A toggle is clicked beforehand so that there is a choice to throw away. Had it been applied, the
// level would be 0 instead of 2 and a write would have been counted.
TEST_F(SetupDialogsTest, APressOutsideTheSettingsDialogClosesItWithoutSaving) {
    model.SetMode(ModelMode::Setup);
    auto view = OpenSettings();
    ASSERT_TRUE(view);
    view->QualityToggles[0].lock()->OnClick();
    input->Dispatcher().InputOnPress().Dispatch(nullptr, true);  // the pointer rests at (0, 0), outside
    Frame();
    EXPECT_FALSE(manager->IsOpened(GUIElements::SettingsPanel));
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(0, preferences->Writes);
    EXPECT_EQ(2, QualitySettings::GetQualityLevel());
}

// Two pointer events are sent before one frame runs. With a press down first the popup closes, and
// the second press must not raise another close signal. With a release first, the press after it
// is ignored too, and Space has to close the popup.
TEST_F(SetupDialogsTest, TheDetailPopupHearsOnlyTheFirstPressAndSpaceAlways) {
    ScriptedInput scripted;
    struct Case {
        const char* Name;
        bool FirstIsDown;
        bool ClosedByPress;
    };
    for (const auto& c : {Case{"a press down first", true, true}, Case{"a release first", false, false}}) {
        SCOPED_TRACE(c.Name);
        scene->SetDetailShown(true);
        auto view = manager->Show<CatalogDetailView>(GUIElements::CatalogDetail, ShowMethod::ModalVisualization,
                                                     RenderCamera::Relative, true);
        ASSERT_TRUE(view);
        int closeSignals = 0;
        view->CloseSignal.AddListener([&] { ++closeSignals; });
        input->Dispatcher().InputOnPress().Dispatch(nullptr, c.FirstIsDown);
        input->Dispatcher().InputOnPress().Dispatch(nullptr, true);
        Frame();
        EXPECT_EQ(c.ClosedByPress, !manager->IsOpened(GUIElements::CatalogDetail));
        if (!c.ClosedByPress) {
            scripted.KeyDown(KeyCode::Space).NextFrame().KeyUp(KeyCode::Space);
            Frame();
            Frame();
        }
        EXPECT_FALSE(manager->IsOpened(GUIElements::CatalogDetail));
        EXPECT_EQ(1, closeSignals);
        EXPECT_FALSE(scene->DetailShown());
    }
}

// The table-size dialog on the built-in default table, scaled by the table service.
class TableSizeDialogTest : public SceneFixture {
protected:
    // The order matters: the table service is constructed from the bindings above it, and it loads
    // from the model once the prefab is in storage and the table has been added.
    void SetUp() override {
        SceneFixture::SetUp();
        ToolDialogTemplates::Register();
        tableView = GameObject::Create("table-container")->AddComponent<GameTableView>();
        injector.BindValue(tableView, AppElement::SCENE_TABLE_CONTAINER);
        injector.BindValue<IGameScene>(gameScene);
        injector.BindValue(std::shared_ptr<Model>(&Model::Instance(), [](Model*) {}));
        injector.BindValue<IResourceManager>(resources);
        injector.BindValue<ILocalizer>(std::make_shared<FixedTexts>(std::map<std::string, std::string>{{"centimeters_short", "cm"}}));
        injector.BindValue(Injector::Construct<TableService>(injector));
        mediators.Bind<TableResolutionDialogView, TableResolutionDialogMediator>();
        mediators.MediatePending();
        ViewBehaviour::SetBinder(&mediators);

        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = GameElementType::GameTables;
        manifest->Prefab = std::make_shared<ResourceInfo>();
        manifest->Prefab->Id = "table-prefab";
        storage->Add("table-prefab", std::make_shared<TemplateAsset>("table-prefab", *Templates::Get(SceneTemplates::DefaultTablePath)),
                     false);
        table = std::make_shared<Table>();
        table->SetManifest(manifest);
        Model::Instance().AddElementInternal(table, nullptr);
        injector.Get<TableService>()->LoadFromModel();
    }
    void TearDown() override {
        // The binder is static and points at a member of this fixture, so it is cleared before
        // that member is destroyed.
        ViewBehaviour::SetBinder(nullptr);
        SceneFixture::TearDown();
    }
    // Builds the dialog straight from its template, without a windows manager, and keeps the
    // window so that a test can still ask whether it was destroyed.
    std::shared_ptr<TableResolutionDialogView> Open() {
        auto made = WindowTemplates::Load(DialogTemplates::PathOf(GUIElements::TableResolution));
        window = made->Instantiate(nullptr);
        window->SetActive(true);
        return window->GetComponent<TableResolutionDialogView>();
    }
    Vec3 Scale() const { return tableView->GetTransform().LocalScale(); }
    Vec3 Stored() const {
        const auto s = table->State()->Scale();
        return {s.X, s.Y, s.Z};
    }

    Injector injector;
    // Takes the injector by reference, so it must stay declared after it: members are built in
    // this order and destroyed in reverse.
    MediationBinder mediators{injector};
    std::shared_ptr<GameTableView> tableView;
    std::shared_ptr<Table> table;
    std::shared_ptr<GameObject> window;
};

// The sliders run from scale 0.3 to 3, so scale 1 sits at (1 - 0.3) / 2.7 = 0.259. Width drives z
// and length drives x.
TEST_F(TableSizeDialogTest, TheSlidersScaleTheTableAndTheLabelsTrailTheSizeByOneChange) {
    auto view = Open();
    ASSERT_TRUE(view);
    auto width = view->WidthScroll.lock();
    auto length = view->LengthScroll.lock();
    EXPECT_NEAR(0.259f, width->Value(), 0.0005f);
    EXPECT_NEAR(0.259f, length->Value(), 0.0005f);
    EXPECT_EQ("", view->WidthLabel.lock()->Text()) << "opening writes no label";
    const Vec3 size = tableView->GetBounds().Size();

    width->SetValue(1);
    EXPECT_EQ(Vec3(1, 1, 3), Scale());
    EXPECT_EQ(Format("300% ({0} cm)", static_cast<int32_t>(size.z)), view->WidthLabel.lock()->Text())
        << "the size before the change";
    // Measured between the two changes. Each change writes its label from the bounds before it,
    // and the length change also brings the width label up to the size that the width change
    // produced.
    const Vec3 widened = tableView->GetBounds().Size();
    length->SetValue(0);
    EXPECT_EQ(Vec3(0.3f, 1, 3), Scale());
    EXPECT_EQ(Format("30% ({0} cm)", static_cast<int32_t>(size.x)), view->LengthLabel.lock()->Text());
    EXPECT_EQ(Format("300% ({0} cm)", static_cast<int32_t>(widened.z)), view->WidthLabel.lock()->Text())
        << "now the size of the last change";

    view->CancelButton.lock()->OnClick();
    EXPECT_EQ(Vec3(1, 1, 1), Scale()) << "Cancel puts the table back";
    EXPECT_EQ(Vec3(1, 1, 1), Stored()) << "and leaves the model";
    RunFrames(1);
    EXPECT_TRUE(window->IsDestroyed()) << "the dialog closed";
}

// The first pass applies without touching a slider, so the scale the dialog opened with must be
// written. The second moves length to its end, which gives x = 3.
TEST_F(TableSizeDialogTest, ApplyWritesTheScaleIntoTheTableState) {
    for (bool move : {false, true}) {
        SCOPED_TRACE(move);
        auto view = Open();
        if (move) view->LengthScroll.lock()->SetValue(1);
        view->ApplyButton.lock()->OnClick();
        EXPECT_EQ(move ? Vec3(3, 1, 1) : Vec3(1, 1, 1), Stored());
        EXPECT_EQ(Stored(), Scale());
        RunFrames(1);
        EXPECT_TRUE(window->IsDestroyed());
        injector.Get<TableService>()->SetScale({1, 1, 1});
    }
}

}  // namespace
}  // namespace cv::test
