// The table service: the surface or template table built from the model, the fog, the camera
// limits fitted to the table, and the table scale.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/AppElement.h"
#include "core/screen/ScreenUtils.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/TableService.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/elements/Surface.h"
#include "model/elements/Table.h"
#include "platform/compose/Injector.h"
#include "scene/build/SceneTemplates.h"
#include "scene/camera/SceneCamera.h"
#include "scene/camera/SceneCameraView.h"
#include "scene/camera/ScreenshotCamera.h"
#include "scene/table/GameTableView.h"
#include "service/records/CameraSettings.h"
#include "service/records/ManifestInfo.h"
#include "support/SceneFixture.h"

namespace cv {
namespace {

class TableServiceTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        tableView = GameObject::Create("table-container")->AddComponent<GameTableView>();
        rig = Templates::Instantiate(SceneTemplates::CameraPath)->GetComponent<SceneCameraView>();
        shooter = Templates::Instantiate(SceneTemplates::ScreenshotCameraPath)->GetComponent<ScreenshotCamera>();
        gameScene->TableCamera = &tableCamera;
        injector.BindValue(tableView, AppElement::SCENE_TABLE_CONTAINER);
        injector.BindValue<IGameScene>(gameScene);
        injector.BindValue<ISceneCameraView>(rig);
        injector.BindValue(shooter);
        injector.BindValue(std::shared_ptr<Model>(&Model::Instance(), [](Model*) {}));
        injector.BindValue<IResourceManager>(resources);
        Model::Instance().SetMode(ModelMode::Game);
    }

    std::shared_ptr<TableService> Service() { return Injector::Construct<TableService>(injector); }

    // A table element naming a template of the store ("table-prefab", the default table) and
    // a cloth mode; its state at `scale`.
    // A table element whose manifest names the template "table-prefab" (none with `namesTemplate`
    // false), which the resources hold with `storeTemplate`.
    std::shared_ptr<Table> AddTable(const Vec3& scale, ScaleMode mode = ScaleMode::Fill, bool storeTemplate = true,
                                    bool namesTemplate = true) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = GameElementType::GameTables;
        if (namesTemplate) {
            manifest->Prefab = std::make_shared<ResourceInfo>();
            manifest->Prefab->Id = "table-prefab";
        }
        manifest->TableInfo = std::make_shared<TableElementInfo>();
        manifest->TableInfo->TableclothScaleMode = mode;
        if (storeTemplate)
            storage->Add("table-prefab",
                         std::make_shared<TemplateAsset>("table-prefab", *Templates::Get(SceneTemplates::DefaultTablePath)), false);
        auto table = std::make_shared<Table>();
        table->SetManifest(manifest);
        table->State()->SetScale(Vector3(scale.x, scale.y, scale.z));
        Model::Instance().AddElementInternal(table, nullptr);
        return table;
    }
    std::shared_ptr<Surface> AddSurface(const std::string& fogColor) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = GameElementType::Surfaces;
        manifest->BoundingBox = std::make_shared<Vector3>(90, 60, 1);
        manifest->SurfaceInfo = std::make_shared<SurfaceElementInfo>();
        manifest->SurfaceInfo->FogColor = fogColor;
        manifest->Atlases.emplace(2);
        auto surface = std::make_shared<Surface>();
        surface->SetManifest(manifest);
        Model::Instance().AddElementInternal(surface, nullptr);
        return surface;
    }
    void SetZeroCamera(float zoom) {
        Model::Instance().SetSetup(std::make_shared<Model::SetupInfo>());
        Model::Instance().SetZeroCamera(std::make_shared<CameraSettings>(Vector3(0, 0, 0), 40, zoom, 0));
    }

    std::shared_ptr<GameTableView> tableView;
    std::shared_ptr<SceneCameraView> rig;
    std::shared_ptr<ScreenshotCamera> shooter;
    SceneCamera tableCamera;
    Injector injector;
};

TEST_F(TableServiceTest, ASurfaceIsBuiltBeforeATableWithItsFog) {
    AddTable({2, 1, 2});
    AddSurface("#1A2B3C");
    Service()->LoadFromModel();
    EXPECT_EQ(GameTableType::Surface, tableView->TableType());
    // The table's scale is not applied to a surface.
    EXPECT_EQ(Vec3(1, 1, 1), tableView->GetTransform().LocalScale());
    const auto& settings = RenderSettings::Current();
    EXPECT_TRUE(settings.Fog);
    EXPECT_EQ(FogMode::ExponentialSquared, settings.FogMode);
    EXPECT_FLOAT_EQ(0.0038f, settings.FogDensity);
    EXPECT_FLOAT_EQ(120, settings.FogStartDistance);
    EXPECT_FLOAT_EQ(200, settings.FogEndDistance);
    const Vec4 fog(26 / 255.0f, 43 / 255.0f, 60 / 255.0f, 1);
    EXPECT_EQ(fog, settings.FogColor);
    EXPECT_EQ(fog, rig->EngineCamera()->BackgroundColor());
}

TEST_F(TableServiceTest, FogColoursAreReadAsHashAndSixHexadecimalDigits) {
    const struct {
        const char* Text;
        std::optional<Vec4> Color;
    } cases[] = {
        {"#1A2B3C", Vec4(26 / 255.0f, 43 / 255.0f, 60 / 255.0f, 1)},
        {"#ffffff", Vec4(1, 1, 1, 1)},
        {"#1A2B3", std::nullopt},
        {"#1A2B3G", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Color, TableService::GetFogColor(c.Text)) << c.Text;
    EXPECT_TRUE(log->Contains(LogLevel::Error, "'#1A2B3G' is not #RRGGBB"));

    // A surface's colour that cannot be read keeps the camera's background.
    rig->EngineCamera()->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    AddSurface("#12");
    Service()->LoadFromModel();
    EXPECT_EQ(Vec4(0.1f, 0.2f, 0.3f, 1), rig->EngineCamera()->BackgroundColor());
    EXPECT_EQ(GameTableType::Surface, tableView->TableType());
}

TEST_F(TableServiceTest, TheFogThinsAsTheCameraLooksDown) {
    AddSurface("#000000");
    // The container keeps its one service; so does the test.
    auto service = Service();
    service->LoadFromModel();
    const struct {
        float Angle, Density;
    } cases[] = {{25, 0.0038f}, {45, 0.0018f}, {70, 0}};
    for (const auto& c : cases) {
        tableCamera.SetAngle(c.Angle);
        EXPECT_NEAR(c.Density, RenderSettings::Current().FogDensity, 1e-7) << c.Angle;
    }
}

TEST_F(TableServiceTest, TheCameraLimitsFollowTheTableAndTheSetupsStartingView) {
    // The default table of 120 x 80, scaled to 12 x 12: bounds from -6 to 6 on both axes.
    const struct {
        const char* Name;
        std::optional<float> ZeroZoom;
        ModelMode Mode;
        Rect Limits;
    } cases[] = {
        {"no starting view", std::nullopt, ModelMode::Game, {-6, -6, 10, 10}},
        {"a starting view of zoom 0.5", 0.5f, ModelMode::Game, {-3, -3, 5, 5}},
        // The default starting view has zoom 0: no division by it.
        {"a starting view of zoom 0", 0.0f, ModelMode::Game, {-6, -6, 10, 10}},
        {"the setup editor", 0.5f, ModelMode::Setup, {-6, -6, 10, 10}},
    };
    AddTable({0.1f, 1, 0.15f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Model::Instance().SetSetup(nullptr);
        if (c.ZeroZoom) SetZeroCamera(*c.ZeroZoom);
        Model::Instance().SetMode(c.Mode);
        Service()->LoadFromModel();
        const Rect& limits = tableCamera.PositionLimits();
        EXPECT_NEAR(c.Limits.X, limits.X, 1e-4);
        EXPECT_NEAR(c.Limits.Y, limits.Y, 1e-4);
        EXPECT_NEAR(c.Limits.Width, limits.Width, 1e-4);
        EXPECT_NEAR(c.Limits.Height, limits.Height, 1e-4);
        tableCamera.SetZoom(0);
        const float distance = ScreenUtils::GetDistanceToFrustrum(*rig->EngineCamera(), tableView->GetBounds());
        const float fitted = 40 / (distance + 40);
        const bool raised = c.ZeroZoom && *c.ZeroZoom > 0 && c.Mode != ModelMode::Setup;
        EXPECT_NEAR(raised ? std::max(fitted, *c.ZeroZoom) : fitted, tableCamera.Zoom(), 1e-5);
        // The greatest zoom and the wheel steps are the rig's.
        EXPECT_FLOAT_EQ((4.5f - tableCamera.Zoom()) / 10, tableCamera.ZoomWheelStep());
        EXPECT_FALSE(RenderSettings::Current().Fog);
    }
    // The screenshot camera stands where the table fills its view.
    EXPECT_NEAR(ScreenUtils::GetDistanceToFrustrum(*shooter->CurrentCamera(), tableView->GetBounds()),
                shooter->CurrentCamera()->GetTransform().Position().y, 1e-3);
}

TEST_F(TableServiceTest, TheClothTilesWithTheScaleUnlessItsModeIsResize) {
    const struct {
        ScaleMode Mode;
        Vec2 Tiling;
    } cases[] = {{ScaleMode::Fill, {2, 1.5f}}, {ScaleMode::Resize, {1, 1}}};
    for (const auto& c : cases) {
        AddTable({1, 1, 1}, c.Mode);
        auto service = Service();
        service->LoadFromModel();
        service->SetScale({2, 1, 1.5f});
        EXPECT_EQ(c.Tiling, tableView->TopRenderer()->GetMaterial()->GetTextureScale(Material::MainTextureProperty))
            << static_cast<int>(c.Mode);
        EXPECT_EQ(Vec3(2, 1, 1.5f), tableView->GetTransform().LocalScale());
    }
}

TEST_F(TableServiceTest, TablesAndScalesThatCannotBeFoundAreLogged) {
    auto service = Service();
    // Without a table element the built-in default table.
    service->LoadFromModel();
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Creating default table."));
    EXPECT_NE(nullptr, tableView->TopRenderer());
    service->UpdateManifest({2, 1, 2});
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Table not found in domain model"));

    // A table element whose template is not in the store: nothing new is built.
    auto table = AddTable({1, 1, 1}, ScaleMode::Fill, false);
    service->LoadFromModel();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Couldn`t load table prefab from resources"));
    service->UpdateManifest({2, 1, 3});
    EXPECT_EQ(Vector3(2, 1, 3), table->State()->Scale());
}

// A table that names no template at all (as the demo table) stands on the built-in table, with
// its scale: without it the pointer finds no table under the cards.
TEST_F(TableServiceTest, ATableThatNamesNoTemplateStandsOnTheDefaultTable) {
    AddTable({2, 1, 1.5f}, ScaleMode::Fill, false, false);
    Service()->LoadFromModel();
    EXPECT_FALSE(log->Contains(LogLevel::Error, "Couldn`t load table prefab from resources"));
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Creating default table."));
    EXPECT_NE(nullptr, tableView->TopRenderer());
    EXPECT_EQ(Vec3(2, 1, 1.5f), tableView->GetTransform().LocalScale());
}

}  // namespace
}  // namespace cv
