// The engine's component kinds in templates of content bundles: meshes, renderers and
// colliders read from their properties, and content with a bad value refused alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Log.h"
#include "content/ContentTestSupport.h"
#include "engine/content/BundleWriter.h"
#include "engine/content/ComponentKinds.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Texture2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

// Splices both arguments in as raw JSON. The collider text becomes the members of the
// BoxCollider's Properties object, so it must bring its own quotes and commas, while the mesh name
// lands between quotes already written here. The other two components stay constant, so a template
// that is refused owes it to the argument a test changed.
std::string DieTemplate(const std::string& collider, const std::string& mesh = "die") {
    return R"({"Name": "Die", "Components": [
        {"Kind": "MeshFilter", "Properties": {"Mesh": ")" +
           mesh + R"("}},
        {"Kind": "MeshRenderer", "Properties": {"Shader": "Diffuse", "Color": "#FF800040", "MainTexture": "Red",
                                                 "RenderQueue": "2450"}},
        {"Kind": "BoxCollider", "Properties": {)" +
           collider + R"(}}]})";
}

// The size differs from the 1, 1, 1 a BoxCollider has by default, so reading it back proves the
// property was applied.
const std::string GoodCollider = R"("Size": "2, 2, 2", "Center": "1, 1, 1", "IsTrigger": "true")";

// Packs one bundle with good and bad content side by side. Assets are asked for later without
// folder or extension, and case counts: "die" is the mesh and "Die" the template. The broken model
// has one position but a face that names three.
BundleWriter::Entries Entries(const std::string& dieTemplate) {
    return {
        {"meshes/die.obj", BundleWriter::Bytes("v 0 0 0\nv 2 0 0\nv 2 2 0\nv 0 2 0\nv 0 0 2\nf 1 2 3 4\nf 1 4 5\n")},
        {"broken.obj", BundleWriter::Bytes("v 0 0 0\nf 1 2 3\n")},
        {"Red.png", test::ReadBinaryFixture("content/red-3x2.png")},
        {"Die.template", BundleWriter::Bytes(dieTemplate)},
        {"Plain.template", BundleWriter::Bytes(R"({"Name": "Plain", "Components": [{"Kind": "BoxCollider"}]})")},
        {"notes.txt", BundleWriter::Bytes("die")},
    };
}

class TemplateKindsTest : public ::testing::Test {
protected:
    // Kinds have to be registered before any template is parsed or built. This runs before each
    // test in the same process, so registering them again must do no harm.
    void SetUp() override {
        Log::Install(log);
        ComponentKinds::RegisterEngineKinds();
    }
    // Takes the capturing logger out again so that later tests do not write into this fixture's
    // log.
    void TearDown() override { Log::Install(nullptr); }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
};

TEST_F(TemplateKindsTest, TemplateOfABundleBuildsItsMeshRendererAndCollider) {
    // Written and opened in memory, so the test covers the writer and the reader of the format
    // together.
    auto bundle = ContentBundle::OpenFromBytes(BundleWriter::ToBytes(Entries(DieTemplate(GoodCollider))));
    ASSERT_NE(nullptr, bundle);
    auto die = bundle->LoadAsset<TemplateAsset>("Die");
    ASSERT_NE(nullptr, die);
    auto object = Templates::Instantiate(die->Root());
    ASSERT_NE(nullptr, object);

    // The mesh and texture are the bundle's own assets, shared by every copy.
    auto mesh = object->GetComponent<MeshFilter>()->SharedMesh();
    // Compares pointers: asking the bundle for the mesh again must give the very object the
    // template was wired to, not a second parse of the model.
    EXPECT_EQ(bundle->LoadAsset<Mesh>("die"), mesh);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(9u, mesh->Triangles().size());  // the square in two, and a triangle
    auto renderer = object->GetComponent<MeshRenderer>();
    const auto& material = renderer->SharedMaterial();
    ASSERT_NE(nullptr, material);
    // The material was made for this renderer from its Shader, Color and other properties. The
    // second copy built below must therefore get a different one.
    EXPECT_TRUE(renderer->HasOwnMaterial());
    EXPECT_EQ("Diffuse", material->ShaderName());
    // The digits are read as red, green, blue, alpha: FF is 255, 80 is 128, 00 is 0 and 40 is 64,
    // each divided by 255.
    EXPECT_TRUE(Approximately(Vec4(1, 128 / 255.0f, 0, 64 / 255.0f), material->Color()));
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("Red"), material->MainTexture());
    EXPECT_EQ(2450, material->RenderQueue());
    // The bounds come from the mesh: x mirrored into this world.
    EXPECT_TRUE(Approximately(Vec3(-1, 1, 1), renderer->WorldBounds().Center));
    auto collider = object->GetComponent<BoxCollider>();
    EXPECT_EQ(Vec3(2, 2, 2), collider->Size());
    // The centre is kept as written in the property. Only the mesh was mirrored in x, which is why
    // its bounds centre above has x at -1 and this one has 1.
    EXPECT_EQ(Vec3(1, 1, 1), collider->Center());
    EXPECT_TRUE(collider->IsTrigger());

    // A second copy from the same root shows what is shared and what is not: the mesh is the same
    // object, the material is not, so recolouring one die leaves the other alone.
    auto other = Templates::Instantiate(die->Root());
    EXPECT_EQ(mesh, other->GetComponent<MeshFilter>()->SharedMesh());
    EXPECT_NE(material, other->GetComponent<MeshRenderer>()->SharedMaterial());
    // A kind without properties keeps its defaults.
    auto plain = Templates::Instantiate(bundle->LoadAsset<TemplateAsset>("Plain")->Root());
    EXPECT_EQ(Vec3(1, 1, 1), plain->GetComponent<BoxCollider>()->Size());
}

// The demo die's bundle as committed under the demo content: its template finds its mesh.
TEST_F(TemplateKindsTest, TheDemoDieBundleBuildsTheDieWithItsMesh) {
    std::string error;
    // CV_ASSETS_DIR comes from the build, so this test depends on the committed file rather than
    // on the entries above.
    auto bundle = ContentBundle::OpenFromFile(std::string(CV_ASSETS_DIR) + "/demo/content/bundles/die.unity3d", &error);
    ASSERT_NE(nullptr, bundle) << error;
    auto die = bundle->LoadAsset<TemplateAsset>("Die");
    ASSERT_NE(nullptr, die);
    auto object = Templates::Instantiate(die->Root());
    ASSERT_NE(nullptr, object);
    auto mesh = object->GetComponent<MeshFilter>()->SharedMesh();
    ASSERT_NE(nullptr, mesh);
    // Six faces of two triangles with three indices each: 6 * 2 * 3 = 36.
    EXPECT_EQ(36u, mesh->Triangles().size()) << "six square faces";
    EXPECT_EQ(Vec3(2, 2, 2), object->GetComponent<BoxCollider>()->Size());
}

TEST_F(TemplateKindsTest, PropertyOfTheWrongFormRefusesTheTemplate) {
    struct Case {
        std::string collider;
        // Part of the expected error text. An empty text is found in any string, so for accepted
        // rows the search below passes by itself and only the check of acceptance tells.
        const char* why;  // empty: accepted
    };
    // Each row replaces the whole property list of the collider. Blanks around the numbers are
    // accepted, but the count must be exactly three and each must be a finite decimal number.
    const Case cases[] = {
        {GoodCollider, ""},
        {R"("Size": " 2,2 , 2 ")", ""},
        {R"("Size": "1, x, 1")", "BoxCollider property \"Size\" is not three numbers"},
        {R"("Size": "1, 1")", "\"Size\""},
        {R"("Size": "1, 1, 1, 1")", "\"Size\""},
        {R"("Size": "1, -1, 1")", "\"Size\""},  // no side below 0
        {R"("Size": "1, 1e39, 1")", "\"Size\""},  // beyond the float range
        {R"("Center": "nan, 0, 0")", "\"Center\""},
        {R"("Center": "inf, 0, 0")", "\"Center\""},
        {R"("Center": "0x10, 0, 0")", "\"Center\""},
        {R"("IsTrigger": "yes")", "\"IsTrigger\" is not true or false"},
        {R"("Whatever": "anything")", ""},  // properties the kind does not read are ignored
    };
    for (const auto& c : cases) {
        std::string error;
        // Parsing needs no bundle: property values are checked here, while the mesh name "die" is
        // not looked up yet.
        const bool accepted = TemplateAsset::Parse(DieTemplate(c.collider), &error).has_value();
        EXPECT_EQ(std::string(c.why).empty(), accepted) << c.collider;
        EXPECT_NE(std::string::npos, error.find(c.why)) << c.collider << ": " << error;
    }
    // The queue must be a whole number within its range, and a colour needs a full set of hex
    // digits in either case, so five digits are refused and eight accepted.
    const struct {
        const char* renderer;
        const char* why;
    } renderers[] = {
        {R"("RenderQueue": "5001")", "\"RenderQueue\""},
        {R"("RenderQueue": "2.5")", "\"RenderQueue\""},
        {R"("Color": "#12345")", "\"Color\" is not a colour"},
        {R"("Color": "#GG0000")", "\"Color\""},
        {R"("Color": "#ff000080", "Shader": "Not/Ours")", ""},  // a name only: drawn by the fallback
    };
    for (const auto& c : renderers) {
        std::string error;
        // This template has no name, which is allowed, as the accepted last row shows.
        const std::string text = std::string(R"({"Components": [{"Kind": "MeshRenderer", "Properties": {)") + c.renderer + "}}]}";
        EXPECT_EQ(std::string(c.why).empty(), TemplateAsset::Parse(text, &error).has_value()) << c.renderer;
        EXPECT_NE(std::string::npos, error.find(c.why)) << c.renderer << ": " << error;
    }
}

TEST_F(TemplateKindsTest, BadMeshOrMissingAssetRefusesThatAssetAlone) {
    const struct {
        std::string mesh;
        const char* why;
    } cases[] = {
        {"broken", "mesh \"broken.obj\" refused: a face names a position the model does not have"},
        {"nowhere", "names the Mesh \"nowhere\", which is not there"},
        {"notes", "names the Mesh \"notes\", which is not there"},  // a text is no mesh
        {"Die", "names the Mesh \"Die\", which is not there"},      // nor is the template itself
    };
    for (const auto& c : cases) {
        // Without this a message left by an earlier row could satisfy the checks of the next one.
        log->Clear();
        // Opening succeeds even with a bad asset inside, since the failure belongs to loading that
        // asset. A new bundle for each row keeps earlier loads out of it.
        auto bundle = ContentBundle::OpenFromBytes(BundleWriter::ToBytes(Entries(DieTemplate(GoodCollider, c.mesh))));
        EXPECT_EQ(nullptr, bundle->LoadAsset("Die")) << c.mesh;
        EXPECT_TRUE(log->Contains(LogLevel::Error, c.why)) << c.mesh;
        // Two things are logged as errors: the reason, and the name of the asset that was lost
        // because of it.
        EXPECT_TRUE(log->Contains(LogLevel::Error, "Bundle asset \"Die\" not loaded")) << c.mesh;
        // The neighbours in the same bundle still load, both a template and the good mesh.
        EXPECT_NE(nullptr, bundle->LoadAsset<TemplateAsset>("Plain")) << c.mesh;
        EXPECT_NE(nullptr, bundle->LoadAsset<Mesh>("die")) << c.mesh;
    }
}

TEST_F(TemplateKindsTest, TemplateWithoutItsBundleBuildsWithoutTheAssetsAndSaysSo) {
    // A template downloaded on its own has no bundle to bring its mesh.
    auto root = TemplateAsset::Parse(DieTemplate(GoodCollider));
    // Parsing accepts a mesh name it cannot resolve; the gap only shows when the object is built.
    ASSERT_TRUE(root.has_value());
    auto object = Templates::Instantiate(*root);
    EXPECT_EQ(nullptr, object->GetComponent<MeshFilter>()->SharedMesh());
    // A warning and not an error, because the object is still built, just without its mesh.
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "MeshFilter of 'Die' names the Mesh 'die', which its template did not bring"));

    // One registered in code is checked as it is built: the bad collider is left out, logged.
    ObjectTemplate coded;
    // Built in code, this template never went through Parse, so nothing has looked at "big" before
    // Instantiate does. It has no name either, and the log calls the object 'GameObject'.
    coded.Components.push_back({"BoxCollider", {{"Size", "big"}}, {}});
    auto built = Templates::Instantiate(coded);
    // Only the failing component is dropped; the object itself comes back.
    EXPECT_EQ(nullptr, built->GetComponent<BoxCollider>());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Component 'BoxCollider' of template object 'GameObject' failed"));
}

}  // namespace
}  // namespace cv
