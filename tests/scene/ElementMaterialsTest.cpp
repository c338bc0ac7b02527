// The mesh factory's materials and model meshes: the cache, colours, normal maps, object
// templates with the client's shaders, glow variants and OBJ models.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "model/Model.h"
#include "scene/elements/PulsarEffect.h"
#include "scene/mesh/MaterialTemplates.h"
#include "service/records/ManifestInfo.h"
#include "support/SceneFixture.h"

namespace cv {
namespace {

using Factory = ElementMeshFactory;
// The shader expected on the first material of a token whose name holds both configured words.
constexpr std::string_view Transparent = "Legacy Shaders/Transparent/Bumped Specular";

// The id is the key under which the storage holds the texture. The type matters for a die without
// a material record, where a second atlas counts as a normal map if it is `Separated`.
AtlasInfo Atlas(std::string textureId, ResourceType type = ResourceType::Bundled) {
    AtlasInfo atlas;
    atlas.Width = 64;
    atlas.Height = 64;
    atlas.Resource = std::make_shared<ResourceInfo>();
    atlas.Resource->Id = std::move(textureId);
    atlas.Resource->Type = type;
    return atlas;
}

ComponentTemplate Renderer(std::string shader) { return {"MeshRenderer", {{"Shader", std::move(shader)}}}; }

// A die: renderers on its root and its pips naming shaders the client lacks, and one on its
// edge naming a shader it has.
ObjectTemplate DieTemplate() {
    // The three scale factors differ so that a mistake on a single axis shows. Tests reach the
    // children by index: pips are 0, edge is 1.
    ObjectTemplate root;
    root.Name = "Die";
    root.Scale = Vec3(1, 2, 3);
    root.Components = {{"MeshFilter", {}}, Renderer("Custom/Downloaded")};
    ObjectTemplate pips, edge;
    pips.Name = "Pips";
    pips.Components = {Renderer("Custom/Pips")};
    edge.Name = "Edge";
    edge.Components = {Renderer("Diffuse")};
    root.Children = {pips, edge};
    return root;
}

// One face in OBJ form, with corners given as vertex/texture index counted from 1. It carries
// texture coordinates, so missing tangents can't be put down to missing UVs.
const char* Triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n";

// Builds meshes from manifests through the base fixture's factory and inspects the resulting
// objects. The factory's material cache lives through a test, so tests with several cases dispatch
// `unloadResources` where a case must not see the materials of the one before.
class ElementMaterialsTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Stored as persistent, so the textures are still there after an unload. The numeric ids
        // serve the cache test: "1" with "23" and "12" with "3" both join to "123".
        for (const char* id : {"dice", "bumps", "glow", "1", "12", "23", "3"})
            storage->Add(id, std::make_shared<Texture2D>(2, 1, TextureFormat::RGB24), true);
        storage->Add("die-template", std::make_shared<TemplateAsset>("die", DieTemplate()), true);
    }
    void TearDown() override {
        // The mode sits in a singleton that outlives the fixture. Without this, a test that ended
        // in `Setup` would hand normal map conversion on to the next one.
        Model::Instance().SetMode(ModelMode::Undefined);
        SceneFixture::TearDown();
    }

    // Has neither atlases nor a material record; a test adds those it needs. Name and id are part
    // of the warning about an empty colour.
    std::shared_ptr<ManifestInfo> Die(RepresentationType representation) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementId = 9;
        manifest->ElementName = "Die";
        manifest->ElementType = GameElementType::Dice;
        manifest->Representation = representation;
        manifest->Prefab = std::make_shared<ResourceInfo>();
        manifest->Prefab->Id = "die-template";
        return manifest;
    }
    static std::shared_ptr<MaterialInfo> Info(std::string color, MaterialType type = MaterialType::Plastic) {
        auto info = std::make_shared<MaterialInfo>();
        info->Color = std::move(color);
        info->Material = type;
        return info;
    }
    // Factory results are a container named "mesh" with the built object as its one child. Any
    // other child count gives null, which callers check with ASSERT_TRUE; the fatal macros can't
    // be used in here because they need a function returning void.
    static std::shared_ptr<GameObject> Instance(const std::shared_ptr<GameObject>& container) {
        EXPECT_EQ(container->Name(), "mesh");
        return container->ChildCount() == 1 ? container->GetChild(0) : nullptr;
    }
    // Counts the containers standing in the current scene, which shows whether a failed build left
    // one behind. The comparison adds 1 for a match and 0 otherwise.
    size_t MeshRoots() const {
        size_t count = 0;
        for (const auto& root : Scene::Current().Roots()) count += root->Name() == "mesh";
        return count;
    }
};

TEST_F(ElementMaterialsTest, ColourTextsReadAsHexadecimalBytes) {
    // Hexadecimal 80 is 128, so the channel is 128/255, about 0.502, and not exactly one half.
    const Vec4 orange(1, 128.0f / 255, 0, 1);
    struct Case {
        const char* Text;
        Vec4 Color;
    };
    const Case cases[] = {
        {"FF8000", orange},
        {"#FF8000", orange},
        {"0xFF8000", orange},
        {"ff8000", orange},
        {"FF800080", Vec4(1, 128.0f / 255, 0, 128.0f / 255)},
        // Alpha only from exactly eight digits.
        {"FF8000801", orange},
        {"", Vec4(1)},
    };
    // A "#" or "0x" in front is dropped, case doesn't matter and an empty text reads as white.
    // "FF8000801" has nine digits, so what follows the first six is ignored and alpha stays 1.
    for (const auto& c : cases) EXPECT_EQ(Factory::HexToColor(c.Text), c.Color) << c.Text;
    // Four digits are too few, and a lone "#" isn't treated like the empty text. The upper-case
    // "0X" is no accepted prefix, so its X fails as a digit. In "FF8000ZZ" the colour part is
    // valid, but eight characters make the last two count as alpha.
    for (const char* bad : {"FF80", "GG8000", "FF 800", "#", "0XFF8000", "FF8000ZZ"})
        EXPECT_THROW(Factory::HexToColor(bad), ArgumentException) << bad;
}

TEST_F(ElementMaterialsTest, ElementsOfTheSameTexturesShareOneMaterialUntilTheGameUnloads) {
    // The arguments are the main texture, the template path, the normal map and the glow map; an
    // empty id stands for no map.
    auto first = meshFactory->GetMaterial("dice", Factory::PlasticMaterialPath, "", "");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), Factory::PlasticMaterialPath);
    EXPECT_EQ(first->MainTexture(), storage->Get("dice"));
    // A negative bias makes sampling choose a finer mip level.
    EXPECT_FLOAT_EQ(first->MainTexture()->MipMapBias(), -0.5f);
    EXPECT_EQ(meshFactory->GetMaterial("dice", Factory::PlasticMaterialPath, "", ""), first);
    // A change of template alone or of texture alone is enough to get a different material.
    EXPECT_NE(meshFactory->GetMaterial("dice", Factory::MetalMaterialPath, "", ""), first);
    EXPECT_NE(meshFactory->GetMaterial("bumps", Factory::PlasticMaterialPath, "", ""), first);
    // The ids stay apart in the cache: normal map 1 with glow map 23 is not 12 with 3.
    auto split = meshFactory->GetMaterial("dice", Factory::GlowMaterialPath, "1", "23");
    auto other = meshFactory->GetMaterial("dice", Factory::GlowMaterialPath, "12", "3");
    EXPECT_NE(split, other);
    EXPECT_EQ(other->GetTexture(MaterialTemplates::GlowTextureProperty), storage->Get("3"));

    unloadResources->Dispatch();
    // `first` is still held by the test, so the new material can't reuse its address and the
    // comparison that follows is reliable.
    auto after = meshFactory->GetMaterial("dice", Factory::PlasticMaterialPath, "", "");
    EXPECT_NE(after, first);
    EXPECT_EQ(meshFactory->GetMaterial("dice", Factory::PlasticMaterialPath, "", ""), after);
    // An unknown template path gives null instead of an exception, even though the texture exists.
    EXPECT_FALSE(meshFactory->GetMaterial("dice", "---test/none", "", ""));
}

TEST_F(ElementMaterialsTest, MaterialTypesPickTheirTemplates) {
    const std::pair<MaterialType, std::string_view> cases[] = {
        {MaterialType::Plastic, Factory::PlasticMaterialPath},
        {MaterialType::Metal, Factory::MetalMaterialPath},
        {MaterialType::Glass, Factory::GlassMaterialPath},
        {MaterialType::Mat, Factory::MatteMaterialPath},
        {MaterialType::Glow, Factory::GlowMaterialPath},
        {static_cast<MaterialType>(15), Factory::PlasticMaterialPath},
    };
    // The last row casts 15, which is none of the types in the rows above it, and falls back to
    // the plastic template.
    for (const auto& [type, path] : cases) {
        EXPECT_EQ(Factory::GetMaterialPath(type), path);
        // Every template the factory names exists and draws with a shader of the client's.
        const Material* material = MaterialTemplates::Find(path);
        ASSERT_TRUE(material) << path;
        EXPECT_TRUE(Shader::Find(material->ShaderName())) << path;
    }
}

// A normal map of two pixels, as the content brings it.
std::shared_ptr<Texture2D> NormalMapTexture() {
    // Created without a mip chain and in a format that has no alpha, so its alpha reads as 1 until
    // it is converted.
    auto map = std::make_shared<Texture2D>(2, 1, TextureFormat::RGB24, false, "bumps");
    map->SetPixel(0, 0, Vec4(0.4f, 0.6f, 0.8f, 1));
    map->SetPixel(1, 0, Vec4(1, 0, 1, 1));
    return map;
}

TEST_F(ElementMaterialsTest, ANormalMapIsConvertedOnceInThePreviewAndSetupModes) {
    // Conversion keeps green, moves red into alpha and sets red and blue to 0. The first pixel
    // (0.4, 0.6, 0.8) becomes 0, 153, 0, 102, as 0.6 * 255 = 153 and 0.4 * 255 = 102; the second,
    // (1, 0, 1), becomes 0, 0, 0, 255. A null texture gives null.
    const auto converted = Factory::ConvertNormalMap(NormalMapTexture().get());
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->Format(), TextureFormat::RGBA32);
    EXPECT_FALSE(converted->MipChain());
    EXPECT_EQ(converted->Pixels(), (std::vector<uint8_t>{0, 153, 0, 102, 0, 0, 0, 255}));
    EXPECT_FALSE(Factory::ConvertNormalMap(nullptr));

    struct Case {
        ModelMode Mode;
        bool Converts;
    };
    for (const Case& c : {Case{ModelMode::Game, false}, Case{ModelMode::Preview, true}, Case{ModelMode::Setup, true}}) {
        const int mode = static_cast<int>(c.Mode);
        // Clears the cached materials first: one made under the previous mode would be returned as
        // it is, and the map would not be looked at again.
        unloadResources->Dispatch();
        Model::Instance().SetMode(c.Mode);
        auto map = NormalMapTexture();
        // Added as not persistent, so a persistent "bumps" further down can only come from the
        // factory storing its converted map.
        storage->Add("bumps", map, false);
        auto bump = meshFactory->GetMaterial("dice", Factory::PlasticMaterialPath, "bumps", "")
                        ->GetTexture(MaterialTemplates::BumpMapProperty);
        ASSERT_TRUE(bump) << mode;
        // In `Game` mode the material holds the very texture that was stored. In the other two
        // modes it holds a new one, which has also taken the place of the original under the same
        // id.
        EXPECT_EQ(bump == map, !c.Converts) << mode;
        EXPECT_EQ(storage->Get("bumps"), bump) << mode;
        EXPECT_EQ(storage->IsPersistent("bumps"), c.Converts) << mode;
        // The next material with that map takes the converted map as it is: converting it
        // again would put its red (0) into the alpha and lose the map.
        EXPECT_EQ(meshFactory->GetMaterial("dice", Factory::MetalMaterialPath, "bumps", "")
                      ->GetTexture(MaterialTemplates::BumpMapProperty),
                  bump)
            << mode;
        // Tells the two forms apart: 0.4 is the red of the source pixel moved into alpha, while 1
        // is what a texture without alpha reads.
        EXPECT_FLOAT_EQ(bump->GetPixel(0, 0).a, c.Converts ? 0.4f : 1.0f) << mode;
        // The `Game` round ends here because its map was neither converted nor made persistent, so
        // it has nothing to show after an unload.
        if (!c.Converts) continue;
        // So does the first material after the cache was cleared: the store kept the converted map.
        unloadResources->Dispatch();
        EXPECT_EQ(meshFactory->GetMaterial("dice", Factory::PlasticMaterialPath, "bumps", "")
                      ->GetTexture(MaterialTemplates::BumpMapProperty),
                  bump)
            << mode;
        EXPECT_FLOAT_EQ(bump->GetPixel(0, 0).a, 0.4f) << mode;
    }
}

TEST_F(ElementMaterialsTest, ATemplateIsScaledByTheDescriptionUnlessAboutOne) {
    struct Case {
        float Scale;
        Vec3 Expected;
    };
    // A scale of 0.005 leaves the template's own (1, 2, 3) untouched, just as 1 does. With 2 the
    // factor multiplies each axis, giving (2, 4, 6).
    for (const Case& c : {Case{0.005f, Vec3(1, 2, 3)}, Case{1, Vec3(1, 2, 3)}, Case{2, Vec3(2, 4, 6)}}) {
        auto manifest = Die(RepresentationType::Prefab);
        manifest->Scale = c.Scale;
        auto instance = Instance(meshFactory->CreateMeshFromPrefab(*manifest));
        ASSERT_TRUE(instance);
        EXPECT_EQ(instance->Name(), "Die");
        EXPECT_TRUE(Approximately(instance->GetTransform().LocalScale(), c.Expected)) << c.Scale;
    }
    auto missing = Die(RepresentationType::Prefab);
    missing->Prefab->Id = "none";
    // An unknown template still yields a container, just without a child, so callers can't take a
    // non-null result as proof of a mesh. `Instance` would turn this into null, hence the direct
    // check of the count.
    auto empty = meshFactory->CreateMeshFromPrefab(*missing);
    EXPECT_EQ(empty->ChildCount(), 0u);
}

TEST_F(ElementMaterialsTest, EveryRendererOfADownloadedTemplateDrawsWithAClientShader) {
    for (auto representation : {RepresentationType::Prefab, RepresentationType::TexturedPrefab}) {
        const int kind = static_cast<int>(representation);
        auto manifest = Die(representation);
        // Atlas and colour are set for both kinds, so the different root material below comes from
        // the representation alone.
        manifest->Atlases = {Atlas("dice")};
        manifest->Material = Info("00FF00");
        auto instance = Instance(meshFactory->CreateMeshFromPrefab(*manifest));
        ASSERT_TRUE(instance);
        // The pips name a shader the client lacks and get the fallback. The edge's "Diffuse"
        // exists and is kept, and both hold for either representation.
        EXPECT_EQ(instance->GetChild(0)->GetComponent<MeshRenderer>()->SharedMaterial()->ShaderName(),
                  Shader::FallbackName)
            << kind;
        EXPECT_EQ(instance->GetChild(1)->GetComponent<MeshRenderer>()->SharedMaterial()->ShaderName(), "Diffuse")
            << kind;
        // The root is where the kinds part: a plain template has its shader replaced by the
        // fallback, whereas a textured one gets the whole plastic material that its record asks
        // for.
        const auto& root = instance->GetComponent<MeshRenderer>()->SharedMaterial();
        if (representation == RepresentationType::Prefab)
            EXPECT_EQ(root->ShaderName(), Shader::FallbackName);
        else
            EXPECT_EQ(root->Name(), Factory::PlasticMaterialPath);
    }
}

TEST_F(ElementMaterialsTest, OneGamesTransparentTokensGetTheTransparentShaderFirst) {
    // A renderer of two materials, as a template kind of this test makes it.
    Templates::RegisterKind("TwoMaterials", [](GameObject& object, const ComponentTemplate&) {
        object.AddComponent<MeshRenderer>()->SetSharedMaterials(
            {std::make_shared<Material>("Custom/A"), std::make_shared<Material>("Diffuse")});
    });
    ObjectTemplate token;
    token.Name = "Token";
    token.Components = {{"TwoMaterials", {}}};
    storage->Add("token-template", std::make_shared<TemplateAsset>("token", token), false);
    auto manifest = Die(RepresentationType::Prefab);
    manifest->Prefab->Id = "token-template";
    // Holds "shard" and "token" but not "meeple", which the cases below rely on.
    manifest->ElementName = "Crystal shard token";

    struct Case {
        const char* First;
        const char* Second;
        std::string_view Material0, Material1;
    };
    const Case cases[] = {
        {"", "", Shader::FallbackName, "Diffuse"},
        {"shard", "token", Transparent, Shader::FallbackName},
        {"shard", "meeple", Shader::FallbackName, "Diffuse"},
    };
    for (const auto& c : cases) {
        // The factory remembers the words, so each case sets both again. Two empty words leave the
        // rule off, and one match out of two is not enough. When both match, slot 0 gets the
        // transparent shader and slot 1 the fallback, although its own "Diffuse" is available.
        meshFactory->SetTransparentTokenWords(c.First, c.Second);
        auto renderer = Instance(meshFactory->CreateMeshFromPrefab(*manifest))->GetComponent<MeshRenderer>();
        // Fatal on a mismatch, because the next lines index both slots.
        ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
        EXPECT_EQ(renderer->SharedMaterials()[0]->ShaderName(), c.Material0) << c.First << " " << c.Second;
        EXPECT_EQ(renderer->SharedMaterials()[1]->ShaderName(), c.Material1) << c.First << " " << c.Second;
    }
}

TEST_F(ElementMaterialsTest, ATexturedTemplateTakesItsColourOnTheSharedMaterial) {
    struct Case {
        const char* Name;
        std::string ModelColor;
        std::string InfoColor;
        Vec4 Color;
        bool Warned;
    };
    // The model's colour wins over the one in the material record. With neither, the material
    // stays white and a warning is logged.
    const Case cases[] = {
        {"description colour", "", "00FF00", Vec4(0, 1, 0, 1), false},
        {"model colour first", "FF0000", "00FF00", Vec4(1, 0, 0, 1), false},
        {"no colour", "", "", Vec4(1), true},
    };
    for (const auto& c : cases) {
        log->Clear();
        // The colour is written to the shared, cached material, so each case starts with an empty
        // cache and not with the colour of the last one. The log is cleared for the same reason,
        // as the check for the warning would find an older entry.
        unloadResources->Dispatch();
        auto manifest = Die(RepresentationType::TexturedPrefab);
        // The order carries the meaning: the first atlas is the main texture, the second the
        // normal map and the third the glow map.
        manifest->Atlases = {Atlas("dice"), Atlas("bumps"), Atlas("glow")};
        manifest->Material = Info(c.InfoColor, MaterialType::Metal);
        manifest->ModelReconstruction = std::make_shared<ModelReconstructionInfo>();
        manifest->ModelReconstruction->Color = c.ModelColor;
        auto instance = Instance(meshFactory->CreateMeshFromPrefab(*manifest));
        ASSERT_TRUE(instance);
        const auto& material = instance->GetComponent<MeshRenderer>()->SharedMaterial();
        // Asking the factory with the same ids returns the same object, which proves that the
        // renderer draws with the cached material and not with a copy.
        EXPECT_EQ(material, meshFactory->GetMaterial("dice", Factory::MetalMaterialPath, "bumps", "glow")) << c.Name;
        EXPECT_EQ(material->Color(), c.Color) << c.Name;
        EXPECT_EQ(material->GetTexture(MaterialTemplates::BumpMapProperty), storage->Get("bumps")) << c.Name;
        EXPECT_EQ(log->Contains(LogLevel::Warn, "Got empty color string for object with name 'Die', id '9'."), c.Warned)
            << c.Name;
    }
}

TEST_F(ElementMaterialsTest, ATexturedTemplateWithoutMaterialRecordIsACustomDie) {
    for (auto type : {ResourceType::Bundled, ResourceType::Separated}) {
        auto manifest = Die(RepresentationType::TexturedPrefab);
        manifest->Atlases = {Atlas("dice"), Atlas("bumps", type)};
        // With no material record the custom dice template is chosen. The second atlas then
        // becomes the normal map if its resource is `Separated`; a `Bundled` one is left out and
        // the property stays null.
        auto instance = Instance(meshFactory->CreateMeshFromPrefab(*manifest));
        ASSERT_TRUE(instance);
        const auto& material = instance->GetComponent<MeshRenderer>()->SharedMaterial();
        EXPECT_EQ(material->Name(), Factory::CustomDiceMaterialPath);
        EXPECT_EQ(material->MainTexture(), storage->Get("dice"));
        const bool separated = type == ResourceType::Separated;
        EXPECT_EQ(material->GetTexture(MaterialTemplates::BumpMapProperty),
                  separated ? storage->Get("bumps") : nullptr);
    }
}

TEST_F(ElementMaterialsTest, GlowingTemplatesAddTheirVariantAndPulse) {
    struct Case {
        const char* Name;
        GlowType Type;
        std::vector<std::string_view> Materials;
    };
    // The place of the extra material depends on the type: holo is added behind the glow material,
    // metalic goes in front of it, and an unknown type adds nothing.
    const Case cases[] = {
        {"holo", GlowType::Holo, {Factory::GlowMaterialPath, Factory::HoloMaterialPath}},
        {"metalic", GlowType::Metalic, {Factory::MetalicMaterialPath, Factory::GlowMaterialPath}},
        {"plain", GlowType::Unknown, {Factory::GlowMaterialPath}},
    };
    for (const auto& c : cases) {
        unloadResources->Dispatch();
        auto manifest = Die(RepresentationType::TexturedPrefab);
        manifest->Atlases = {Atlas("dice"), Atlas("bumps")};
        manifest->Material = Info("FF8000", MaterialType::Glow);
        manifest->Material->Glow = std::make_shared<GlowInfo>();
        manifest->Material->Glow->Color = "0000FF";
        // This 2 ends up as the glow strength, not as the height of the pulse, which is 5 for a
        // template.
        manifest->Material->Glow->Intensity = 2;
        manifest->Material->Glow->Type = c.Type;
        manifest->Material->Glow->Effect = GlowEffect::Pulse;
        auto instance = Instance(meshFactory->CreateMeshFromPrefab(*manifest));
        ASSERT_TRUE(instance);
        auto renderer = instance->GetComponent<MeshRenderer>();
        std::vector<std::string_view> names;
        for (const auto& material : renderer->SharedMaterials()) names.push_back(material->Name());
        EXPECT_EQ(names, c.Materials) << c.Name;
        // Fetches the cached material the renderer uses, to show that the glow settings were
        // written to it. The glow map id is empty because the manifest has just two atlases.
        auto glow = meshFactory->GetMaterial("dice", Factory::GlowMaterialPath, "bumps", "");
        EXPECT_EQ(glow->GetColor(MaterialTemplates::GlowColorProperty), Vec4(0, 0, 1, 1)) << c.Name;
        EXPECT_EQ(glow->GetFloat(MaterialTemplates::GlowStrengthProperty), 2) << c.Name;
        if (c.Type == GlowType::Metalic) {
            // Metalic sits in slot 0. Its specular colour comes from the material's colour,
            // FF8000, and not from the glow colour 0000FF, while its texture and normal map match
            // those of the glow material.
            const auto& metalic = renderer->SharedMaterials()[0];
            EXPECT_EQ(metalic->GetColor(MaterialTemplates::SpecColorProperty), Factory::HexToColor("FF8000"));
            EXPECT_EQ(metalic->MainTexture(), storage->Get("dice"));
            EXPECT_EQ(metalic->GetTexture(MaterialTemplates::BumpMapProperty), storage->Get("bumps"));
        }
        auto pulse = instance->GetComponent<PulsarEffect>();
        ASSERT_TRUE(pulse) << c.Name;
        EXPECT_FLOAT_EQ(pulse->Intensity(), 5) << c.Name;
    }
}

TEST_F(ElementMaterialsTest, APulseRisesToItsIntensityAndFallsBack) {
    auto manifest = Die(RepresentationType::TexturedPrefab);
    manifest->Atlases = {Atlas("dice")};
    manifest->Material = Info("FFFFFF", MaterialType::Glow);
    manifest->Material->Glow = std::make_shared<GlowInfo>();
    manifest->Material->Glow->Intensity = 2;
    manifest->Material->Glow->Effect = GlowEffect::Pulse;
    auto instance = Instance(meshFactory->CreateMeshFromPrefab(*manifest));
    const auto& material = instance->GetComponent<MeshRenderer>()->SharedMaterial();
    // Reads the property again at each call, so it gives the value after the frames run so far.
    auto power = [&] { return material->GetFloat(MaterialTemplates::GlowPowerProperty); };
    // The pulse starts at 0 and gains 1.25 in a frame of a quarter second. It reaches its peak of
    // 5 after four frames, that is one second, and stands at 3.75 two frames later. The
    // description's intensity of 2 has no part in these numbers.
    RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(power(), 5 * 0.25f);
    RunFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(power(), 5);
    RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(power(), 5 * 0.75f);
}

TEST_F(ElementMaterialsTest, APulseDrivesTheMaterialTheRendererDrawsNow) {
    auto manifest = Die(RepresentationType::TexturedPrefab);
    manifest->Atlases = {Atlas("dice")};
    manifest->Material = Info("FFFFFF", MaterialType::Glow);
    manifest->Material->Glow = std::make_shared<GlowInfo>();
    manifest->Material->Glow->Intensity = 2;
    manifest->Material->Glow->Effect = GlowEffect::Pulse;
    auto instance = Instance(meshFactory->CreateMeshFromPrefab(*manifest));
    auto renderer = instance->GetComponent<MeshRenderer>();
    // Held by value, so the first material stays reachable once the renderer has switched to its
    // own copy.
    const auto shared = renderer->SharedMaterial();
    RunFrames(1, 0.25f);
    // The element's view tints a copy of its own once the mesh is made; that copy is drawn.
    const auto own = renderer->GetMaterial();
    ASSERT_NE(own, shared);
    // Taken after the copy was made and before the next frame, so a change afterwards would mean
    // that the pulse still writes to the material no longer drawn.
    const float before = shared->GetFloat(MaterialTemplates::GlowPowerProperty);
    RunFrames(1, 0.25f);
    // The copy reads 2.5 after the second frame: the pulse carries on from 1.25 and doesn't start
    // over when the material changes.
    EXPECT_FLOAT_EQ(own->GetFloat(MaterialTemplates::GlowPowerProperty), 5 * 0.5f);
    EXPECT_FLOAT_EQ(shared->GetFloat(MaterialTemplates::GlowPowerProperty), before) << "the copy no longer drawn";
}

TEST_F(ElementMaterialsTest, BadColourTextEndsOnlyThatElementsBuild) {
    auto bad = Die(RepresentationType::TexturedPrefab);
    bad->Atlases = {Atlas("dice")};
    bad->Material = Info("not a colour");
    // The exception from reading the colour reaches the caller. The build must take its container
    // out of the scene on the way, or an empty "mesh" root would be left standing.
    EXPECT_THROW(meshFactory->CreateMeshFromPrefab(*bad), ArgumentException);
    EXPECT_EQ(MeshRoots(), 0u);

    auto objBad = std::make_shared<ManifestInfo>();
    objBad->ModelReconstruction = std::make_shared<ModelReconstructionInfo>();
    objBad->ModelReconstruction->Obj = Triangle;
    // Two digits are too few for a colour. The model text itself is valid, so the failure comes
    // from the colour and not from reading the OBJ.
    objBad->ModelReconstruction->Color = "12";
    EXPECT_THROW(meshFactory->CreateSingleMeshFromObj(*objBad), ArgumentException);
    EXPECT_EQ(MeshRoots(), 0u);

    auto good = Die(RepresentationType::TexturedPrefab);
    good->Atlases = {Atlas("dice")};
    good->Material = Info("00FF00");
    ASSERT_TRUE(Instance(meshFactory->CreateMeshFromPrefab(*good)));
    // The earlier failures leave the factory usable. The pointers returned by the build are gone
    // by now, so the one container counted is kept by the scene itself.
    EXPECT_EQ(MeshRoots(), 1u);
}

TEST_F(ElementMaterialsTest, AnObjModelTakesItsColourOnItsRenderersOwnMaterial) {
    struct Case {
        const char* Name;
        std::string ModelColor;
        Vec4 Color;
    };
    const Case cases[] = {
        {"description colour", "", Vec4(0, 1, 0, 1)},
        {"model colour first", "FF0000", Vec4(1, 0, 0, 1)},
    };
    for (const auto& c : cases) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->Atlases = {Atlas("dice")};
        manifest->Material = Info("00FF00", MaterialType::Glass);
        manifest->ModelReconstruction = std::make_shared<ModelReconstructionInfo>();
        manifest->ModelReconstruction->Obj = Triangle;
        manifest->ModelReconstruction->Color = c.ModelColor;
        // Unlike a textured template, an OBJ model is coloured on a copy that belongs to its
        // renderer. The copy keeps the template's name, so the name alone doesn't tell it from the
        // cached material.
        auto container = meshFactory->CreateSingleMeshFromObj(*manifest);
        ASSERT_TRUE(container) << c.Name;
        auto model = Instance(container);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->Name(), "user-gen-mesh");
        // The model is placed without any rotation of its own.
        EXPECT_TRUE(Approximately(model->GetTransform().LocalEulerAngles(), Vec3(0)));
        auto renderer = model->GetComponent<MeshRenderer>();
        EXPECT_TRUE(renderer->HasOwnMaterial());
        EXPECT_EQ(renderer->SharedMaterial()->Color(), c.Color) << c.Name;
        EXPECT_EQ(renderer->SharedMaterial()->Name(), Factory::GlassMaterialPath);
        // The cached material keeps its colour.
        EXPECT_EQ(meshFactory->GetMaterial("dice", Factory::GlassMaterialPath, "", "")->Color(), Vec4(1));
        // The glass bumps, so the model has tangents.
        EXPECT_FALSE(model->GetComponent<MeshFilter>()->SharedMesh()->Tangents().empty());
    }
}

TEST_F(ElementMaterialsTest, AnObjModelHasTangentsOnlyForAMaterialThatBumps) {
    // Puts a template without a normal map property in the place of plastic, the one used when the
    // manifest has no material record. The model is read as before, so the shader alone decides
    // about the tangents.
    MaterialTemplates::Register(std::string(Factory::PlasticMaterialPath), Material("Diffuse"));
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->ModelReconstruction = std::make_shared<ModelReconstructionInfo>();
    manifest->ModelReconstruction->Obj = Triangle;
    auto model = Instance(meshFactory->CreateSingleMeshFromObj(*manifest));
    ASSERT_TRUE(model);
    const auto mesh = model->GetComponent<MeshFilter>()->SharedMesh();
    // The texture coordinates are there, so tangents could have been computed; they are absent
    // because the material has no use for them.
    EXPECT_FALSE(mesh->UV().empty());
    EXPECT_TRUE(mesh->Tangents().empty());
}

TEST_F(ElementMaterialsTest, AnObjModelGlowsWithItsIntensity) {
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->Material = Info("FFFFFF", MaterialType::Glow);
    manifest->Material->Glow = std::make_shared<GlowInfo>();
    manifest->Material->Glow->Color = "00FF00";
    manifest->Material->Glow->Intensity = 2;
    manifest->Material->Glow->Type = GlowType::Holo;
    manifest->Material->Glow->Effect = GlowEffect::Pulse;
    manifest->ModelReconstruction = std::make_shared<ModelReconstructionInfo>();
    manifest->ModelReconstruction->Obj = Triangle;
    auto model = Instance(meshFactory->CreateSingleMeshFromObj(*manifest));
    ASSERT_TRUE(model);
    auto renderer = model->GetComponent<MeshRenderer>();
    // Slot 0 is the glow material and slot 1 the holo variant added behind it, the same order as
    // for a template. No atlas is needed for either.
    ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->SharedMaterials()[0]->GetColor(MaterialTemplates::GlowColorProperty), Vec4(0, 1, 0, 1));
    EXPECT_EQ(renderer->SharedMaterials()[1]->Name(), Factory::HoloMaterialPath);
    // Here the pulse takes the description's intensity of 2, where a template pulses to 5 whatever
    // that value is.
    EXPECT_FLOAT_EQ(model->GetComponent<PulsarEffect>()->Intensity(), 2);
}

TEST_F(ElementMaterialsTest, WithoutAReadableModelThereIsNoObjMesh) {
    struct Case {
        const char* Name;
        std::shared_ptr<ModelReconstructionInfo> Model;
        bool Logged;
    };
    auto withObj = [](std::string obj) {
        auto model = std::make_shared<ModelReconstructionInfo>();
        model->Obj = std::move(obj);
        return model;
    };
    // A missing model and an empty text count as nothing to build and stay silent. Text that is
    // there but can't be turned into a mesh is logged as an error: one case has a vertex and no
    // face, the other a face that names vertex 3 when there are two.
    const Case cases[] = {
        {"no model", nullptr, false},
        {"empty text", withObj(""), false},
        {"no faces", withObj("v 0 0 0\n"), true},
        {"an index past the end", withObj("v 0 0 0\nv 1 0 0\nf 1 2 3\n"), true},
    };
    for (const auto& c : cases) {
        // Drops the error of the case before, which would otherwise satisfy or spoil the check
        // below.
        log->Clear();
        ManifestInfo manifest;
        manifest.ModelReconstruction = c.Model;
        // Failure is reported as null and not as an exception, unlike a bad colour, and again no
        // container may remain in the scene.
        EXPECT_FALSE(meshFactory->CreateSingleMeshFromObj(manifest)) << c.Name;
        EXPECT_EQ(log->Contains(LogLevel::Error, "Unable create mesh from obj file"), c.Logged) << c.Name;
        EXPECT_EQ(MeshRoots(), 0u) << c.Name;
    }
}

}  // namespace
}  // namespace cv
