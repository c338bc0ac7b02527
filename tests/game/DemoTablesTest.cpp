// The demo's card and board tables (2 and 3) in the whole client, as the shell opens them for
// hot-seat play: every element of the model gets its scene object (the table, surface and sky
// theirs from the table service and the skybox command), no error line is logged on the way,
// and the elements whose looks come from the running scene (a picture counter's slide, a
// counter's number, the table's own top) show them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppElement.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/ResourceStorage.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldTextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "mobile/Main.h"
#include "model/Model.h"
#include "model/elements/Element.h"
#include "model/elements/PictureCounter.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "scene/table/GameTableView.h"
#include "service/records/ManifestInfo.h"
#include "support/ClientFixture.h"
#include "support/ExpectedClientErrors.h"
#include "support/FramePump.h"

namespace cv {
namespace {

struct TableCase {
    int64_t Id;
    // What stands round the pieces: the table's own top, or the surface's tiles.
    bool Surface;
};

class DemoTablesTest : public test::ClientFixture, public ::testing::WithParamInterface<TableCase> {
protected:
    DemoTablesTest() : ClientFixture("cv-demo-tables") {}

    std::vector<std::string> UnexpectedErrors() const {
        std::vector<std::string> out;
        for (const auto& line : logger->Lines())
            if (line.Level == LogLevel::Error && !line.Local && !test::IsExpectedClientError(line.Text))
                out.push_back(line.Text);
        return out;
    }
};

TEST_P(DemoTablesTest, EveryElementIsBuiltAndShowsItsLooksWithoutAnErrorLine) {
    Boot(Main::StartTable{GetParam().Id, 2, webd.Url("/content/")});
    ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded > 0; }, 60000)) << Dump();
    auto& injector = context->Injections();
    auto scene = injector.Get<IGameScene>();
    auto& model = Model::Instance();

    std::vector<GameElementType> kinds;
    for (const auto& element : model.Elements()) {
        const auto type = element->Manifest()->ElementType;
        kinds.push_back(type);
        if (type == GameElementType::GameTables || type == GameElementType::Surfaces || type == GameElementType::Skyboxes)
            continue;
        EXPECT_NE(nullptr, scene->Elements()->GetById(element->Id()))
            << element->Manifest()->ElementName << " (" << element->Id() << ") has no scene object";
    }
    EXPECT_EQ(std::vector<std::string>{}, UnexpectedErrors()) << Dump();

    // The table stands on its own top or on the surface's tiles, never on the built-in one.
    auto table = injector.Get<GameTableView>(AppElement::SCENE_TABLE_CONTAINER);
    const auto bounds = table->GetBounds();
    EXPECT_NE(120.0f, bounds.Size().x) << "the built-in table";
    EXPECT_EQ(GetParam().Surface, Scene::Current().Find(GameTableView::SurfaceContainerName) != nullptr);
    // The sky dresses the room round the table.
    auto room = Scene::Current().Find("NearSkybox");
    ASSERT_NE(nullptr, room);
    EXPECT_TRUE(room->ActiveSelf());

    for (const auto& element : model.Elements()) {
        auto* built = scene->Elements()->GetById(element->Id());
        if (!built || !built->View()) continue;
        const auto type = element->Manifest()->ElementType;
        if (type == GameElementType::PictureCounters) {
            // The picture is the current slide's own texture.
            auto counter = std::dynamic_pointer_cast<PictureCounter>(element);
            ASSERT_NE(nullptr, counter);
            const auto atlas = counter->GetCurrentSlideAtlas();
            ASSERT_TRUE(atlas && atlas->Resource);
            auto* renderer = built->View()->Renderer();
            ASSERT_NE(nullptr, renderer);
            EXPECT_EQ(scene->ResourceManager()->Storage().Get<Texture2D>(atlas->Resource->Id),
                      renderer->GetMaterial()->MainTexture());
        }
        if (type == GameElementType::Counters) {
            auto label = built->GetGameObject()->GetComponentInChildren<WorldTextLabel>(true);
            ASSERT_NE(nullptr, label);
            EXPECT_EQ("0", label->Text());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, DemoTablesTest, ::testing::Values(TableCase{2, false}, TableCase{3, true}),
                         [](const auto& info) { return info.param.Id == 2 ? "CardTable" : "BoardTable"; });

}  // namespace
}  // namespace cv
