// The table object: surface tables of tiles and carpet from a surface's atlases, template
// tables with their top and cloth, scaling, bounds, and destroying the table before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "model/elements/Surface.h"
#include "scene/ElementTestSupport.h"
#include "scene/build/SceneTemplates.h"
#include "scene/table/GameTableView.h"
#include "scene/table/SurfaceToElementAdapter.h"
#include "service/records/ManifestInfo.h"
#include "support/SceneFixture.h"

namespace cv {
namespace {

class TableObjectTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        tableObject = GameObject::Create("table-container");
        table = tableObject->AddComponent<GameTableView>();
    }

    // A surface of that box with `atlases` atlases, each a texture "atlas-N" in the store but
    // those listed as missing.
    std::shared_ptr<Surface> MakeSurface(const Vec3& box, int atlases, const std::vector<int>& missing = {}) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = GameElementType::Surfaces;
        manifest->BoundingBox = std::make_shared<Vector3>(box.x, box.y, box.z);
        manifest->Atlases.emplace();
        test::AddStoredAtlases(*manifest, *storage, "atlas-", atlases, 2, missing);
        auto surface = std::make_shared<Surface>();
        surface->SetManifest(manifest);
        return surface;
    }

    // The tiles and the carpet tiles of the surface container, told apart by their height.
    std::vector<std::shared_ptr<GameObject>> Tiles(bool carpet) const {
        std::vector<std::shared_ptr<GameObject>> out;
        if (GameObject* container = table->SurfaceContainer())
            for (const auto& child : container->Children())
                if ((child->GetTransform().LocalPosition().y < 0) == carpet) out.push_back(child);
        return out;
    }
    static std::shared_ptr<Texture2D> TextureOf(const GameObject& tile) {
        return tile.GetComponent<MeshRenderer>()->SharedMaterial()->MainTexture();
    }

    // A template table whose top "mesh-top" shows a cloth tiled `tiling` times.
    static ObjectTemplate ClothTable(const Vec2& tiling) {
        ObjectTemplate copy = *Templates::Get(SceneTemplates::DefaultTablePath);
        auto& renderer = copy.Children.at(0).Components.at(1);
        EXPECT_EQ("MeshRenderer", renderer.Kind);
        Templates::RegisterKind("TiledRenderer", [tiling](GameObject& object, const ComponentTemplate& entry) {
            Templates::AddComponent(object, ComponentTemplate{"MeshRenderer", entry.Properties, entry.Assets});
            object.GetComponent<MeshRenderer>()->SharedMaterial()->SetTextureScale(Material::MainTextureProperty, tiling);
        });
        renderer.Kind = "TiledRenderer";
        return copy;
    }
    // A table template of one object and no renderer.
    static ObjectTemplate BareTable() {
        ObjectTemplate bare;
        bare.Name = "bare-table";
        return bare;
    }

    std::shared_ptr<GameObject> tableObject;
    std::shared_ptr<GameTableView> table;
};

void ExpectVec(const Vec3& expected, const Vec3& actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-3) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-3) << what;
}

TEST_F(TableObjectTest, SurfaceTablesLayTheirTilesRowByRowInsideTheCarpet) {
    struct Case {
        int Atlases;
        std::vector<Vec3> Tiles;
    };
    const std::vector<Vec3> grid = {{-30, 0, 20}, {0, 0, 20},  {30, 0, 20},  {-30, 0, 0}, {0, 0, 0},
                                    {30, 0, 0},   {-30, 0, -20}, {0, 0, -20}, {30, 0, -20}};
    const Case cases[] = {
        {10, grid},
        // Two full rows and one tile at the left of the third.
        {8, std::vector<Vec3>(grid.begin(), grid.begin() + 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Atlases);
        auto surface = MakeSurface({90, 60, 1}, c.Atlases);
        surface->SetId(48);
        table->InstantiateSurface(surface, resources);
        EXPECT_EQ(GameTableType::Surface, table->TableType());
        // The container stands in for the surface's element.
        auto adapter = table->SurfaceContainer()->GetComponent<SurfaceToElementAdapter>();
        ASSERT_NE(nullptr, adapter);
        EXPECT_EQ(48, adapter->ElementId());
        EXPECT_EQ(surface, adapter->DomainElement());
        EXPECT_EQ(&table->SurfaceContainer()->GetTransform(), &adapter->CachedTransform());
        const auto tiles = Tiles(false);
        ASSERT_EQ(c.Tiles.size(), tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i) {
            ExpectVec(c.Tiles[i], tiles[i]->GetTransform().LocalPosition(), "tile " + std::to_string(i));
            ExpectVec({30, 1, 20}, tiles[i]->GetTransform().LocalScale(), "tile scale");
            // The tiles show the atlases from the second on.
            EXPECT_EQ("atlas-" + std::to_string(i + 1), TextureOf(*tiles[i])->Name());
        }
        const auto carpet = Tiles(true);
        ASSERT_EQ(31u * 31u, carpet.size());
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
        for (const auto& tile : carpet) {
            const Vec3 p = tile->GetTransform().LocalPosition();
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
            EXPECT_FLOAT_EQ(-0.01f, p.y);
            ExpectVec({90, 1, 60}, tile->GetTransform().LocalScale(), "carpet scale");
            // One material for all of them.
            EXPECT_EQ(carpet[0]->GetComponent<MeshRenderer>()->SharedMaterial(),
                      tile->GetComponent<MeshRenderer>()->SharedMaterial());
        }
        EXPECT_FLOAT_EQ(-1350, minX);
        EXPECT_FLOAT_EQ(1350, maxX);
        EXPECT_FLOAT_EQ(-900, minZ);
        EXPECT_FLOAT_EQ(900, maxZ);
        const auto& carpetMaterial = *carpet[0]->GetComponent<MeshRenderer>()->SharedMaterial();
        EXPECT_EQ("Diffuse", carpetMaterial.ShaderName());
        EXPECT_EQ(Vec2(3, 3), carpetMaterial.GetTextureScale(Material::MainTextureProperty));
        EXPECT_EQ("atlas-0", carpetMaterial.MainTexture()->Name());
        EXPECT_EQ(TextureWrapMode::Repeat, carpetMaterial.MainTexture()->WrapMode());
        EXPECT_EQ(TextureWrapMode::Clamp, TextureOf(*Tiles(false)[0])->WrapMode());
        const Bounds bounds = table->GetBounds();
        ExpectVec({157.5f, 1.75f, 105}, bounds.Size(), "bounds");
        ExpectVec({0, 0, 0}, bounds.Center, "bounds centre");
    }
}

TEST_F(TableObjectTest, TilesOfOneAtlasShareOneMaterial) {
    auto surface = MakeSurface({90, 60, 1}, 4);
    // Atlases 2 and 3 name the same resource as atlas 1.
    (*surface->Manifest()->Atlases)[2].Resource->Id = "atlas-1";
    (*surface->Manifest()->Atlases)[3].Resource->Id = "atlas-1";
    table->InstantiateSurface(surface, resources);
    const auto tiles = Tiles(false);
    ASSERT_EQ(3u, tiles.size());
    EXPECT_EQ(tiles[0]->GetComponent<MeshRenderer>()->SharedMaterial(), tiles[2]->GetComponent<MeshRenderer>()->SharedMaterial());
}

TEST_F(TableObjectTest, SurfacesWithFewOrMissingPicturesStillBuildWhatTheyCan) {
    // One atlas: no tile to copy a material from, so the carpet copies the tile template's.
    table->InstantiateSurface(MakeSurface({90, 60, 1}, 1), resources);
    EXPECT_TRUE(Tiles(false).empty());
    ASSERT_EQ(961u, Tiles(true).size());
    EXPECT_EQ("atlas-0", TextureOf(*Tiles(true)[0])->Name());

    // No atlas at all: no tiles and no carpet, and no read past the list.
    table->InstantiateSurface(MakeSurface({90, 60, 1}, 0), resources);
    ASSERT_NE(nullptr, table->SurfaceContainer());
    EXPECT_TRUE(table->SurfaceContainer()->Children().empty());

    // The second atlas's picture is not stored: its tile keeps the template's material.
    table->InstantiateSurface(MakeSurface({90, 60, 1}, 3, {1}), resources);
    const auto tiles = Tiles(false);
    ASSERT_EQ(2u, tiles.size());
    EXPECT_EQ(nullptr, TextureOf(*tiles[0]));
    EXPECT_EQ("atlas-2", TextureOf(*tiles[1])->Name());
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "Undefined resource: atlas-1"));
}

TEST_F(TableObjectTest, TemplateTablesScaleTheirClothAndReportTheirTop) {
    struct Case {
        const char* Name;
        bool TileTexture;
        Vec2 Tiling;
    };
    // A larger table shows more repeats of its cloth, or keeps the cloth's own tiling.
    const Case cases[] = {{"tiled", true, {8, 6}}, {"kept", false, {4, 4}}};
    const ObjectTemplate top = ClothTable({4, 4});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        table->InstantiateTable(&top);
        ASSERT_NE(nullptr, table->TopRenderer());
        EXPECT_EQ(Vec2(4, 4), table->DefaultTextureScale());
        table->SetScale({2, 1, 1.5f}, c.TileTexture);
        EXPECT_EQ(c.Tiling, table->TopRenderer()->GetMaterial()->GetTextureScale(Material::MainTextureProperty));
        ExpectVec({2, 1, 1.5f}, tableObject->GetTransform().LocalScale(), "table scale");
        // The next template table starts at scale 1 and replaces this one.
        table->InstantiateTable(&top);
        ExpectVec({1, 1, 1}, tableObject->GetTransform().LocalScale(), "scale after a new table");
        EXPECT_EQ(1u, tableObject->ChildCount());
    }
}

TEST_F(TableObjectTest, EachBuildLeavesOneTableAndItsBounds) {
    struct Case {
        const char* Name;
        std::function<void()> Build;
        size_t Children;
        Vec3 Size;
    };
    const ObjectTemplate bare = BareTable();
    const Case cases[] = {
        {"no table built", [] {}, 0, {120, 5, 80}},
        {"a surface", [&] { table->InstantiateSurface(MakeSurface({90, 60, 1}, 10), resources); }, 1, {157.5f, 1.75f, 105}},
        // The surface container goes; the bounds follow the new top: the default table's 120 x 2 x 80.
        {"a template after a surface",
         [&] {
             table->InstantiateSurface(MakeSurface({90, 60, 1}, 10), resources);
             table->InstantiateTable(Templates::Get(SceneTemplates::DefaultTablePath));
         },
         1, {120, 2, 80}},
        // A template without any renderer has no top, yet the next build still removes it.
        {"a template without a top, then another",
         [&] {
             table->InstantiateTable(&bare);
             EXPECT_EQ(nullptr, table->TopRenderer());
             EXPECT_NE(nullptr, table->TableCopy());
             table->InstantiateTable(Templates::Get(SceneTemplates::DefaultTablePath));
         },
         1, {120, 2, 80}},
        {"a template without a top, destroyed",
         [&] {
             table->InstantiateTable(&bare);
             table->DestroyOld();
         },
         0, {120, 5, 80}},
        // No template: nothing is built and the table before stays.
        {"no template",
         [&] {
             table->InstantiateTable(Templates::Get(SceneTemplates::DefaultTablePath));
             table->InstantiateTable(nullptr);
         },
         1, {120, 2, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        table->DestroyOld();
        c.Build();
        EXPECT_EQ(c.Children, tableObject->ChildCount());
        ExpectVec(c.Size, table->GetBounds().Size(), "bounds");
    }
}

TEST_F(TableObjectTest, ContentShadersAreReboundToTheClientsOwn) {
    ObjectTemplate downloaded = ClothTable({1, 1});
    downloaded.Children[0].Components[1].Properties["Shader"] = "Custom/Unknown";
    table->InstantiateTable(&downloaded);
    EXPECT_EQ(std::string(Shader::FallbackName), table->TopRenderer()->SharedMaterial()->ShaderName());
}

}  // namespace
}  // namespace cv
