// The render layer on the null back end: what the renderer hands a back end, as data.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

// A unit square in the xy plane facing -z, clockwise seen from there.
std::shared_ptr<Mesh> Square() {
    // SetVertices has to come first, since SetTriangles refuses an index that has no vertex.
    // EXPECT is used because the ASSERT macros return without a value and don't compile in a
    // function that returns a mesh.
    auto mesh = std::make_shared<Mesh>("square");
    EXPECT_TRUE(mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}));
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
    return mesh;
}

// gtest builds a new fixture for each test, so the mesh, the material, the log and the object list
// start fresh. The members are initialised before SetUp runs, which is why SetUp can already
// install the logger.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        // The expected values below rest on this size: a view is 64 wide, and an orthographic
        // camera at this 4 to 3 ratio is a third wider than it is high.
        Screen::SetSize(64, 48);
        // The tests read their results through `null`, so passing nullptr has to leave the
        // renderer on that back end.
        Renderer::SetBackend(nullptr);
    }
    // TearDown runs before the fixture's members are destroyed, so the log is detached while the
    // logger still exists.
    void TearDown() override { Log::Install(nullptr); }

    // An object at `position` showing the shared square with `material`.
    std::shared_ptr<MeshRenderer> Shown(const std::string& name, const Vec3& position,
                                        std::shared_ptr<Material> material, int32_t layer = 0) {
        auto object = GameObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        // The renderer takes its mesh from the filter on the same object, so clearing the filter's
        // mesh later leaves the renderer with nothing to draw.
        object->AddComponent<MeshFilter>()->SetSharedMesh(square);
        auto renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        // Keeps a reference to the object for as long as the fixture lives, as the callers hold at
        // most the renderer.
        objects.push_back(object);
        return renderer;
    }

    // The object keeps its default place at the origin, from where larger z is further ahead; that
    // is why the tests put visible things at z 3 to 9. The clear flags are set to a solid colour,
    // and a test that wants others sets them afterwards.
    std::shared_ptr<Camera> MakeCamera(const std::string& name, float depth, uint32_t mask = Camera::EverythingMask) {
        auto object = GameObject::Create(name);
        auto camera = object->AddComponent<Camera>();
        camera->SetDepth(depth);
        camera->SetCullingMask(mask);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        objects.push_back(object);
        return camera;
    }

    // Follows the order of the draw items and keeps repeats, so an object drawn for two material
    // slots is named twice.
    static std::vector<std::string> Names(const RenderView& view) {
        std::vector<std::string> names;
        for (const auto& item : view.Items) names.push_back(item.Renderer->GetGameObject()->Name());
        return names;
    }

    NullRenderBackend& null = Renderer::NullBackend();
    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    std::shared_ptr<Mesh> square = Square();
    std::shared_ptr<Material> opaque = std::make_shared<Material>("Diffuse");
    std::vector<std::shared_ptr<GameObject>> objects;
};

TEST_F(RenderTest, MeshKeepsItselfWholeAndItsBoundsFollowTheVertices) {
    auto mesh = Square();
    EXPECT_EQ(Vec3(0, 0, 0), mesh->GetBounds().Center);
    EXPECT_EQ(Vec3(1, 1, 0), mesh->GetBounds().Size());
    // Taken after the mesh is built, so that the writes made by Square() don't count in the
    // comparison below.
    const uint64_t revision = mesh->Revision();

    struct Case {
        const char* what;
        bool accepted;
        std::function<bool(Mesh&)> write;
    };
    // Captured by value in the lambda that needs it, since the cases are stored and run later.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Case> cases = {
        {"a triangle naming vertex 4 of 4", false, [](Mesh& m) { return m.SetTriangles({0, 1, 4}); }},
        {"a negative index", false, [](Mesh& m) { return m.SetTriangles({0, -1, 2}); }},
        {"indices that are no whole triangles", false, [](Mesh& m) { return m.SetTriangles({0, 1}); }},
        {"UVs of another count", false, [](Mesh& m) { return m.SetUV({{0, 0}}); }},
        {"normals of another count", false, [](Mesh& m) { return m.SetNormals({{0, 0, -1}}); }},
        {"a position that is not finite", false, [nan](Mesh& m) { return m.SetVertices({{nan, 0, 0}}); }},
        {"UVs, one per vertex", true, [](Mesh& m) { return m.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}}); }},
    };
    // The cases share one mesh, so a refused write must leave it as it was or the next case would
    // start from a damaged state. The triangles are compared after the accepted UV write too, as
    // that has no business changing them.
    for (const auto& c : cases) {
        const auto before = mesh->Triangles();
        EXPECT_EQ(c.accepted, c.write(*mesh)) << c.what;
        EXPECT_EQ(before, mesh->Triangles()) << c.what;
    }
    EXPECT_EQ(revision + 1, mesh->Revision());  // only the accepted write counted

    // Fewer vertices drop the triangles and attributes that no longer fit.
    EXPECT_TRUE(mesh->SetVertices({{0, 0, 0}, {2, 4, 6}}));
    // Two vertices can't carry indices up to 3 or four UVs, so both are dropped rather than kept
    // out of range. The new centre lies halfway between (0, 0, 0) and (2, 4, 6), which is (1, 2,
    // 3).
    EXPECT_TRUE(mesh->Triangles().empty());
    EXPECT_TRUE(mesh->UV().empty());
    EXPECT_EQ(Vec3(1, 2, 3), mesh->GetBounds().Center);
}

TEST_F(RenderTest, NormalsPointOutOfTheClockwiseFront) {
    auto mesh = Square();
    // For the triangle 0, 1, 2 the edges from vertex 0 are (0, 1, 0) and (1, 1, 0). Their cross
    // product is (0, 0, -1), towards the side from which the corners run clockwise.
    mesh->RecalculateNormals();
    for (const auto& n : mesh->Normals()) EXPECT_EQ(Vec3(0, 0, -1), n);
    // Tangents follow the direction in which U grows, so the UVs must be set first. U goes from 0
    // at vertex 0 to 1 at vertex 3, which is along +x.
    ASSERT_TRUE(mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    mesh->RecalculateTangents();
    // ASSERT stops the test here if the count is wrong, so the index below can't reach past an
    // empty list.
    ASSERT_EQ(4u, mesh->Tangents().size());
    EXPECT_TRUE(Approximately(Vec3(1, 0, 0), Vec3(mesh->Tangents()[0])));
}

TEST_F(RenderTest, WorldBoundsComeFromTheMeshTurnedAndScaledWithItsObject) {
    auto renderer = Shown("card", {10, 0, 0}, opaque);
    auto& transform = renderer->GetTransform();
    transform.SetLocalScale({2, 4, 1});
    transform.SetLocalEulerAngles({0, 90, 0});  // the square now lies in the yz plane
    const Bounds bounds = renderer->WorldBounds();
    EXPECT_TRUE(Approximately(Vec3(10, 0, 0), bounds.Center));
    // The scale acts before the turn: 1 by 1 becomes 2 wide and 4 high, then the quarter turn
    // about y moves the width from x to z. The comparison is approximate because sines and cosines
    // of 90 degrees carry rounding errors.
    EXPECT_TRUE(Approximately(Vec3(0, 4, 2), bounds.Size()));

    // A renderer without a mesh is an empty box where its object is.
    renderer->GetGameObject()->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    EXPECT_EQ(Vec3(0), renderer->WorldBounds().Size());
    EXPECT_EQ(Vec3(10, 0, 0), renderer->WorldBounds().Center);
}

TEST_F(RenderTest, OwnMaterialSplitsFromTheSharedOne) {
    auto shared = std::make_shared<Material>("Diffuse");
    shared->SetColor({1, 0, 0, 1});
    auto a = Shown("a", {0, 0, 0}, shared);
    auto b = Shown("b", {0, 0, 0}, shared);

    // The first call copies the shared material and puts the copy in the renderer's slot, so
    // SharedMaterial() returns the copy from then on, while `b` still holds the original.
    const auto& own = a->GetMaterial();
    EXPECT_NE(shared, own);
    EXPECT_EQ(own, a->GetMaterial());  // made once
    EXPECT_EQ(own, a->SharedMaterial());
    EXPECT_EQ(Vec4(1, 0, 0, 1), own->Color());
    // Changing the copy must not reach the source, or every object showing the shared material
    // would turn blue with this one.
    own->SetColor({0, 0, 1, 1});
    EXPECT_EQ(Vec4(1, 0, 0, 1), shared->Color());
    EXPECT_EQ(shared, b->SharedMaterial());

    // A shared material set again ends the copy.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasOwnMaterial());
    // Asking again makes a new copy instead of handing out the shared material itself.
    EXPECT_NE(shared, a->GetMaterial());
}

TEST_F(RenderTest, MaterialsNameOnlyClientShaders) {
    // The requested name is kept for reading back, while the shader actually used is the fallback
    // with its lit program.
    Material unknown("Downloaded/Anything");
    EXPECT_EQ("Downloaded/Anything", unknown.ShaderName());
    EXPECT_EQ(Shader::FallbackName, unknown.GetShader().Name());
    EXPECT_EQ(ShaderProgram::Lit, unknown.GetShader().Program());
    // Without a queue of its own a material takes the one that belongs to its shader.
    EXPECT_EQ(Shader::TransparentQueue, Material("Legacy Shaders/Transparent/Bumped Specular").RenderQueue());
    Material sky("RenderFX/Skybox");
    EXPECT_EQ(ShaderProgram::Skybox, sky.GetShader().Program());
    EXPECT_EQ(Shader::BackgroundQueue, sky.RenderQueue());
    EXPECT_TRUE(sky.SetRenderQueue(3100));
    EXPECT_EQ(3100, sky.RenderQueue());
    // A queue out of range is refused and the earlier 3100 stays; it is not clamped to the nearest
    // valid value.
    EXPECT_FALSE(sky.SetRenderQueue(5001));
    EXPECT_EQ(3100, sky.RenderQueue());
}

TEST_F(RenderTest, CullingMaskAndDepthDecideWhatEachCameraDraws) {
    constexpr int32_t Ui = 5;
    // Same shader as the opaque objects, only the queue differs, so the sorting seen below follows
    // from the queue and not from the shader.
    auto blended = std::make_shared<Material>("Diffuse");
    blended->SetRenderQueue(Shader::TransparentQueue);
    Shown("far", {0, 0, 9}, opaque);
    Shown("near", {0, 0, 3}, opaque);
    Shown("glass far", {0, 0, 8}, blended);
    Shown("glass near", {0, 0, 4}, blended);
    Shown("label", {0, 0, 5}, opaque, Ui);
    auto hidden = Shown("hidden", {0, 0, 6}, opaque);
    hidden->SetEnabled(false);
    // Outside the view, each by one plane of it: not drawn.
    Shown("behind", {0, 0, -3}, opaque);
    Shown("aside", {50, 0, 5}, opaque);
    Shown("above", {0, 40, 5}, opaque);
    // Enabled in the reverse of their depths: the depth decides the order.
    auto overlay = MakeCamera("overlay", 1, 1u << Ui);
    // Layer 5 is bit 5 of the mask, the value 32. The two masks are complements on that bit, so
    // each object falls to exactly one of the cameras.
    auto scene = MakeCamera("scene", -1, Camera::EverythingMask & ~(1u << Ui));
    overlay->SetClearFlags(CameraClearFlags::Depth);

    Runtime::Instance().Advance(1.0f / 60);
    ASSERT_EQ(2u, null.Views().size());
    // Opaque objects go from near to far (z 3, then 9), blended ones after them from far to near
    // (z 8, then 4), so that each blends over what lies behind it. The queue comes before the
    // distance: "far" at 9 precedes "glass far" at 8.
    EXPECT_EQ((std::vector<std::string>{"near", "far", "glass far", "glass near"}), Names(null.Views()[0]));
    EXPECT_EQ((std::vector<std::string>{"label"}), Names(null.Views()[1]));
    EXPECT_EQ(CameraClearFlags::Depth, null.Views()[1].ClearFlags);
    EXPECT_EQ(64, null.Views()[0].Width);

    scene->SetEnabled(false);
    overlay->SetDepth(-5);
    Runtime::Instance().Advance(1.0f / 60);
    // The views are those of the latest frame alone, while Frames() goes on counting over both.
    ASSERT_EQ(1u, null.Views().size());
    EXPECT_EQ((std::vector<std::string>{"label"}), Names(null.Views()[0]));
    EXPECT_EQ(2, null.Frames());
}

TEST_F(RenderTest, EachMaterialSlotDrawsTheMeshOnceInItsQueue) {
    auto glow = std::make_shared<Material>("Legacy Shaders/Transparent/Bumped Specular");
    auto die = Shown("die", {0, 0, 5}, opaque);
    die->SetSharedMaterials({opaque, glow});
    Shown("board", {0, 0, 7}, opaque);
    MakeCamera("scene", 0);

    Runtime::Instance().Advance(1.0f / 60);
    ASSERT_EQ(1u, null.Views().size());
    const auto& items = null.Views()[0].Items;
    // Slot 0 of "die" at z 5 comes before "board" at z 7, both opaque. The second slot is
    // transparent, so the same mesh is drawn again after them.
    EXPECT_EQ((std::vector<std::string>{"die", "board", "die"}), Names(null.Views()[0]));
    EXPECT_EQ(glow, items[2].Material);
    EXPECT_EQ(items[0].Mesh, items[2].Mesh);

    // The own copy is made of slot 0; a new shared material replaces that slot alone.
    EXPECT_NE(opaque, die->GetMaterial());
    EXPECT_EQ(glow, die->SharedMaterials()[1]);
    die->SetSharedMaterial(opaque);
    EXPECT_EQ((std::vector<std::shared_ptr<Material>>{opaque, glow}), die->SharedMaterials());
    // With no slots left, SharedMaterial() answers null instead of reading a slot that isn't
    // there.
    die->SetSharedMaterials({});
    EXPECT_EQ(nullptr, die->SharedMaterial());
}

TEST_F(RenderTest, ViewCarriesTheLightsFogAndSkybox) {
    auto sun = GameObject::Create("sun");
    // Turning the forward axis +z by 90 degrees about x gives (0, -1, 0), the direction expected
    // in the view.
    sun->GetTransform().SetLocalEulerAngles({90, 0, 0});  // shining straight down
    sun->AddComponent<Light>()->SetIntensity(0.5f);
    auto& settings = RenderSettings::Current();
    settings.Fog = true;
    settings.FogColor = {0.1f, 0.2f, 0.3f, 1};
    settings.Skybox = std::make_shared<Material>("RenderFX/Skybox");
    auto camera = MakeCamera("main", 0);

    RenderView view;
    // Fills the view directly, without running a frame, so the lights and settings must be in
    // place before this call.
    Renderer::BuildView(*camera, view);
    ASSERT_EQ(1u, view.Lights.size());
    EXPECT_TRUE(Approximately(Vec3(0, -1, 0), view.Lights[0].Direction));
    EXPECT_EQ(0.5f, view.Lights[0].Intensity);
    EXPECT_TRUE(view.Settings.Fog);
    EXPECT_EQ(settings.FogColor, view.Settings.FogColor);
    EXPECT_EQ(settings.Skybox, view.Settings.Skybox);
}

TEST_F(RenderTest, OrthographicCameraMapsItsBoxOntoTheScreen) {
    auto camera = MakeCamera("ortho", 0);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(12);  // 24 units high over 48 pixels
    camera->GetTransform().SetPosition({100, 0, -10});
    // The size is half the height, so 24 units on 48 pixels make 2 pixels a unit, and the 64
    // pixels of width span 32 units. The camera's own x of 100 lands in the middle, at 32; x 116
    // and y 12 are the top right corner. The third value is the distance from the camera: 0 -
    // (-10) = 10.
    EXPECT_TRUE(Approximately(Vec3(32, 24, 10), camera->WorldToScreenPoint({100, 0, 0})));
    EXPECT_TRUE(Approximately(Vec3(64, 48, 10), camera->WorldToScreenPoint({116, 12, 0})));
    const Ray ray = camera->ScreenPointToRay({0, 0});
    // Pixel (0, 0) is the bottom left corner: 100 - 16 = 84 and 0 - 12 = -12. The ray begins on
    // the near plane and, with no perspective, runs parallel to the view direction.
    EXPECT_TRUE(Approximately(Vec3(84, -12, -10 + camera->NearClipPlane()), ray.Origin));
    EXPECT_EQ(Vec3(0, 0, 1), ray.Direction);
}

TEST_F(RenderTest, PixelWritesCountUpTheRevisionAndStayInside) {
    Texture2D texture(4, 2);
    const uint64_t start = texture.Revision();
    EXPECT_TRUE(texture.SetPixel(3, 1, {1, 0.5f, 0, 1}));
    EXPECT_EQ(start + 1, texture.Revision());
    // A channel is stored in 8 bits: 0.5 * 255 = 127.5 is rounded up to 128, so it doesn't read
    // back as exactly 0.5.
    EXPECT_TRUE(Approximately(Vec4(1, 128 / 255.0f, 0, 1), texture.GetPixel(3, 1)));
    EXPECT_FALSE(texture.SetPixel(4, 0, {1, 1, 1, 1}));
    EXPECT_FALSE(texture.SetPixel(0, -1, {1, 1, 1, 1}));
    EXPECT_EQ(start + 1, texture.Revision());

    // A block hanging over the edge writes its part inside; one too short for its size, nothing.
    const std::vector<uint8_t> block(3 * 3 * 4, 200);
    // At (2, -1) the 3 by 3 block covers x 2 to 4 and y -1 to 1, of which x 2 to 3 and y 0 to 1
    // lie inside. Pixel (3, 1) is overwritten and (1, 1) keeps its zero.
    EXPECT_TRUE(texture.SetPixels32(2, -1, 3, 3, block));
    EXPECT_EQ(Vec4(200 / 255.0f), texture.GetPixel(3, 1));
    EXPECT_EQ(Vec4(0), texture.GetPixel(1, 1));
    // The size needs 3 * 3 * 4 = 36 bytes and 35 are given. The refusal leaves the revision alone,
    // so the clipped block is the one write added to the count.
    EXPECT_FALSE(texture.SetPixels32(0, 0, 3, 3, std::span(block).first(35)));
    EXPECT_EQ(start + 2, texture.Revision());

    // Without alpha the channel is dropped and reads as 1.
    Texture2D opaqueTexture(1, 1, TextureFormat::RGB24);
    opaqueTexture.SetPixel(0, 0, {0, 1, 0, 0});
    EXPECT_EQ(Vec4(0, 1, 0, 1), opaqueTexture.GetPixel(0, 0));
}

TEST_F(RenderTest, TargetReadsBackTheColourItWasClearedTo) {
    auto target = std::make_shared<RenderTexture>(8, 4);
    auto camera = MakeCamera("shot", 0);
    camera->SetTargetTexture(target);
    camera->SetBackgroundColor({0, 0, 1, 1});
    // Disabled, so the explicit Render() call below is what fills the target.
    camera->SetEnabled(false);
    // The size and aspect come from the target, 8 by 4, and not from the 64 by 48 screen.
    EXPECT_EQ(8, camera->PixelWidth());
    EXPECT_EQ(2, camera->Aspect());

    camera->Render();  // disabled cameras render on request
    Texture2D result(8, 4);
    ASSERT_TRUE(Renderer::ReadPixels(target.get(), 0, 0, 8, 4, result));
    EXPECT_EQ(Vec4(0, 0, 1, 1), result.GetPixel(7, 3));

    struct Case {
        int32_t x, y, width, height;
    };
    // In turn: starting left of the target, 9 wide on a width of 8, ending at 7 + 2 = 9, and
    // empty. A region that doesn't fit is refused whole, not clipped as a block of pixels is.
    for (const auto& c : std::vector<Case>{{-1, 0, 2, 2}, {0, 0, 9, 4}, {7, 3, 2, 1}, {0, 0, 0, 4}})
        EXPECT_FALSE(Renderer::ReadPixels(target.get(), c.x, c.y, c.width, c.height, result)) << c.x << "," << c.width;
    EXPECT_TRUE(log->Contains(LogLevel::Error, "outside a target of 8 by 4 refused"));
}

TEST_F(RenderTest, GuiPassDrawsTheLowestDepthOnTop) {
    class Gui : public Behaviour {
    protected:
        void OnGUI() override {
            // Submitted with depths 0, 2 and 1, so a list kept in order of submission would fail
            // the checks below.
            Renderer::DrawRect({0, 0, 10, 10}, {1, 0, 0, 1}, 0);
            Renderer::DrawRect({5, 5, 10, 10}, {0, 1, 0, 1}, 2);
            Renderer::DrawTexture({0, 0, 4, 4}, std::make_shared<Texture2D>(1, 1), Vec4(1), 1);
            Renderer::DrawTexture({0, 0, 4, 4}, nullptr);  // nothing to draw
        }
    };
    auto object = GameObject::Create("gui");
    object->AddComponent<Gui>();
    Runtime::Instance().Advance(1.0f / 60);
    const auto& draws = null.ScreenDraws();
    // Four calls give three draws, as the null texture is left out. They are sorted from the
    // highest depth to the lowest, so the red one at depth 0 is painted last and ends on top.
    ASSERT_EQ(3u, draws.size());
    EXPECT_EQ(2, draws[0].Depth);
    EXPECT_NE(nullptr, draws[1].Texture);
    EXPECT_EQ(Vec4(1, 0, 0, 1), draws[2].Color);
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_EQ(3u, null.ScreenDraws().size());  // a new list each pass
}

}  // namespace
}  // namespace cv
