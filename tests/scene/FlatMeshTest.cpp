// The prism of a flat element and the triangulation of its outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "scene/mesh/MeshConstructor.h"
#include "scene/mesh/Triangulator.h"
#include "support/HostileOutlines.h"

namespace cv {
namespace {

using Points = std::vector<Vec2>;

const Points Square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// A triangle as its three points, turned so the smallest comes first: the same triangle with
// the same winding compares equal whichever corner it starts at.
using Corners = std::array<std::pair<float, float>, 3>;
std::multiset<Corners> InSpace(const Points& points, const std::vector<int32_t>& triangles) {
    std::multiset<Corners> out;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        Corners c;
        for (size_t k = 0; k < 3; ++k) c[k] = {points[triangles[t + k]].x, points[triangles[t + k]].y};
        std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
        out.insert(c);
    }
    return out;
}

float Cross(const Points& p, int32_t a, int32_t b, int32_t c) {
    return (p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[b].y - p[a].y) * (p[c].x - p[a].x);
}

TEST(TriangulatorTest, OutlinesTriangulateIntoTheirEars) {
    struct Case {
        const char* Name;
        Points Outline;
        std::vector<int32_t> Triangles;
    };
    const Case cases[] = {
        {"square", Square, {3, 2, 1, 1, 0, 3}},
        // The middle point of the first edge is never the tip of an ear.
        {"collinear point", {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}, {1, 4, 3, 3, 2, 1, 1, 0, 4}},
        {"two points", {{0, 0}, {100, 0}}, {}},
        {"no point", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Triangulator(c.Outline).Triangulate(), c.Triangles) << c.Name;
}

// The walk finds the ears of a spiral or zigzag strip only near its ends: a corner whose test
// failed is not tested against every other corner again while what failed it stands, so the
// work stays within the square of the points (a test against every corner each time costs
// 45 to 56 million tests at 1,024 points), and the strip is still covered whole.
TEST(TriangulatorTest, SpiralAndZigzagStripsCostAtMostTheSquareOfTheirPoints) {
    struct Case {
        const char* Name;
        Points Outline;
    };
    const Case cases[] = {
        {"spiral strip", test::SpiralStrip(MeshConstructor::MaxOutlinePoints)},
        {"zigzag strip", test::ZigzagStrip(MeshConstructor::MaxOutlinePoints)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const size_t n = c.Outline.size();
        Triangulator triangulator(c.Outline);
        const auto triangles = triangulator.Triangulate();
        EXPECT_LE(triangulator.PointTests(), n * n);
        ASSERT_EQ(3 * (n - 2), triangles.size());
        // Whole: the triangles' areas add up to the outline's.
        double area = 0, covered = 0;
        for (size_t p = n - 1, q = 0; q < n; p = q++)
            area += double{c.Outline[p].x} * c.Outline[q].y - double{c.Outline[q].x} * c.Outline[p].y;
        for (size_t t = 0; t < triangles.size(); t += 3)
            covered += std::fabs(Cross(c.Outline, triangles[t], triangles[t + 1], triangles[t + 2]));
        EXPECT_NEAR(std::fabs(area), covered, 1e-3 * std::fabs(area));
    }
}

TEST(TriangulatorTest, EitherWindingGivesTheSameTrianglesWithTheSameWinding) {
    const Points clockwise(Square.rbegin(), Square.rend());
    EXPECT_EQ(InSpace(clockwise, Triangulator(clockwise).Triangulate()),
              InSpace(Square, Triangulator(Square).Triangulate()));
}

TEST(TriangulatorTest, AConcaveOutlineIsCoveredWithoutCrossingItsNotch) {
    // An L: the square's top-right quarter is cut away.
    const Points l = {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};
    const auto triangles = Triangulator(l).Triangulate();
    ASSERT_EQ(triangles.size(), 3u * 4);
    float area = 0;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const float cross = Cross(l, triangles[t], triangles[t + 1], triangles[t + 2]);
        // All wound alike, none degenerate.
        EXPECT_LT(cross, 0) << "triangle " << t / 3;
        area += std::fabs(cross) / 2;
        const Vec2 centre = (l[triangles[t]] + l[triangles[t + 1]] + l[triangles[t + 2]]) / 3.0f;
        EXPECT_FALSE(centre.x > 50 && centre.y > 50) << "triangle " << t / 3 << " lies in the notch";
    }
    EXPECT_FLOAT_EQ(area, 7500);
}

TEST(TriangulatorTest, ASelfCrossingOutlineEndsWithWhatItFound) {
    const Points bowtie = {{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    const auto triangles = Triangulator(bowtie).Triangulate();
    EXPECT_EQ(triangles.size() % 3, 0u);
    EXPECT_LT(triangles.size(), 6u);
    for (int32_t index : triangles) EXPECT_TRUE(index >= 0 && index < 4);
}

// The square of 100 x 100 pixels, as an element 2 wide, 2 deep and 0.1 thick.
MeshConstructor::Prism SquarePrism(const Points& uvs, const Points& side) {
    MeshConstructor::Prism prism;
    prism.FrontTexturePixelWidth = 100;
    prism.FrontTexturePixelHeight = 100;
    prism.FrontVertices = Square;
    prism.FrontUVs = uvs;
    prism.BackUVs = uvs;
    prism.SideUVs = side;
    prism.Size = Vec3(2, 0.1f, 2);
    return prism;
}

const Points SquareUVs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Points Side = {{0.45f, 0.1f}, {0.55f, 0.1f}, {0.45f, 0.9f}, {0.55f, 0.9f}};

TEST(MeshConstructorTest, TheSquareBecomesAPrismOfFourRings) {
    std::string error;
    auto mesh = MeshConstructor::CreateMesh(SquarePrism(SquareUVs, Side), &error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->VertexCount(), 16u);
    // Mirrored in x and sampled at pixel centres: half a pixel (0.01) off the edges.
    const std::array<Vec2, 4> ring = {Vec2(0.99f, -0.99f), Vec2(-1.01f, -0.99f), Vec2(-1.01f, 1.01f),
                                      Vec2(0.99f, 1.01f)};
    for (size_t r = 0; r < 4; ++r)
        for (size_t i = 0; i < 4; ++i) {
            const Vec3& v = mesh->Vertices()[r * 4 + i];
            EXPECT_NEAR(v.x, ring[i].x, 1e-5f) << r << "/" << i;
            EXPECT_NEAR(v.y, ring[i].y, 1e-5f) << r << "/" << i;
            EXPECT_FLOAT_EQ(v.z, r % 2 == 0 ? 0.05f : -0.05f) << r << "/" << i;
        }
    const std::vector<int32_t> expected = {
        3,  2,  1,  1,  0,  3,                           // front: the triangulation
        7,  4,  5,  5,  6,  7,                           // back: the same backwards, on ring 1
        9,  8,  13, 13, 8,  12, 10, 9,  14, 14, 9,  13,  // side wall, edge by edge
        11, 10, 15, 15, 10, 14, 8,  11, 12, 12, 11, 15,  // the last edge closes it
    };
    EXPECT_EQ(mesh->Triangles(), expected);
    // The faces look out of the prism.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Approximately(mesh->Normals()[i], Vec3(0, 0, 1))) << i;
        EXPECT_TRUE(Approximately(mesh->Normals()[4 + i], Vec3(0, 0, -1))) << i;
    }
    // The box is the element's, centred on the origin despite the half-pixel shift.
    EXPECT_TRUE(Approximately(mesh->GetBounds().Center, Vec3(0)));
    EXPECT_TRUE(Approximately(mesh->GetBounds().Size(), Vec3(2, 2, 0.1f)));
}

TEST(MeshConstructorTest, FacesAndSideReadTheirUVs) {
    const Points front = {{0.1f, 0.2f}, {0.3f, 0.2f}, {0.3f, 0.4f}, {0.1f, 0.4f}};
    const Points back = {{0.6f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.4f}, {0.6f, 0.4f}};
    auto prism = SquarePrism(front, Side);
    prism.BackUVs = back;
    struct Case {
        const char* Name;
        bool UseBackImage, HideFront, HideBack;
    };
    for (const Case& c : {Case{"plain", false, false, false}, Case{"back image mirrored", true, false, false},
                          Case{"front hidden", false, true, false}, Case{"back hidden", true, false, true}}) {
        prism.UseBackImage = c.UseBackImage;
        prism.HideFront = c.HideFront;
        prism.HideBack = c.HideBack;
        auto mesh = MeshConstructor::CreateMesh(prism);
        ASSERT_TRUE(mesh) << c.Name;
        const auto& uv = mesh->UV();
        for (size_t i = 0; i < 4; ++i) {
            const Vec2 frontUv = c.HideFront ? Vec2(0.45f, 0) : front[i];
            const Vec2 backUv = c.HideBack ? Vec2(0.45f, 0) : c.UseBackImage ? Vec2(1 - back[i].x, back[i].y) : back[i];
            EXPECT_EQ(uv[i], frontUv) << c.Name << " front " << i;
            EXPECT_EQ(uv[4 + i], backUv) << c.Name << " back " << i;
            // The strip's columns alternate around the outline; the bottom edge reads its bottom.
            const float column = i % 2 == 1 ? 0.45f : 0.55f;
            EXPECT_EQ(uv[8 + i], Vec2(column, 0.9f)) << c.Name << " side top " << i;
            EXPECT_EQ(uv[12 + i], Vec2(column, 0.1f)) << c.Name << " side bottom " << i;
        }
    }
}

TEST(MeshConstructorTest, TheSideShowsTheShareOfTheStripItsEdgesCover) {
    struct Case {
        float White;
        int32_t Max, Shown;
        float Fraction;
    };
    const Case cases[] = {
        {0.2f, 10, 3, 2.2f / 9.2f},
        {0.2f, 10, 10, 1},
        {0.5f, 1, 1, 1},
        // More edges than the strip pictures run past it.
        {0.2f, 2, 3, 2.2f / 1.2f},
        // Content without a strip to share shows it whole instead of dividing by nothing.
        {1, 0, 1, 1},
        {0, 1, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(MeshConstructor::SideFraction(c.White, c.Max, c.Shown), c.Fraction, 1e-6f)
            << c.White << " " << c.Max << " " << c.Shown;
        auto prism = SquarePrism(SquareUVs, Side);
        prism.SideWhitePercent = c.White;
        prism.SideMaxSegments = c.Max;
        prism.SideSegments = c.Shown;
        auto mesh = MeshConstructor::CreateMesh(prism);
        ASSERT_TRUE(mesh);
        EXPECT_NEAR(mesh->UV()[8].y, 0.1f + 0.8f * c.Fraction, 1e-6f);
    }
}

TEST(MeshConstructorTest, OutlinesOfOneOrTwoPointsHaveOnlyASideWall) {
    const Points two = {{0, 0}, {100, 0}};
    auto prism = SquarePrism(SquareUVs, Side);
    prism.FrontVertices = two;
    auto mesh = MeshConstructor::CreateMesh(prism);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->VertexCount(), 8u);
    EXPECT_EQ(mesh->Triangles().size(), 6u * 2);
    EXPECT_EQ(*std::min_element(mesh->Triangles().begin(), mesh->Triangles().end()), 4);
}

TEST(MeshConstructorTest, ContentThatMakesNoPrismIsRefused) {
    const Points three = {{0, 0}, {1, 0}, {1, 1}};
    const Points two = {{0, 0}, {1, 0}};
    const Points nan = {{0, 0}, {NAN, 0}, {100, 100}, {0, 100}};
    struct Case {
        const char* Name;
        void (*Change)(MeshConstructor::Prism&, const Points& three, const Points& two, const Points& nan);
    };
    const Case cases[] = {
        {"an empty outline", [](auto& p, auto&, auto&, auto&) { p.FrontVertices = {}; }},
        {"fewer front UVs than points", [](auto& p, auto& three, auto&, auto&) { p.FrontUVs = three; }},
        {"fewer back UVs than points", [](auto& p, auto& three, auto&, auto&) { p.BackUVs = three; }},
        {"two side UVs", [](auto& p, auto&, auto& two, auto&) { p.SideUVs = two; }},
        {"a front sprite no pixels wide", [](auto& p, auto&, auto&, auto&) { p.FrontTexturePixelWidth = 0; }},
        {"a front sprite no pixels high", [](auto& p, auto&, auto&, auto&) { p.FrontTexturePixelHeight = -3; }},
        {"a point that is not a number", [](auto& p, auto&, auto&, auto& nan) { p.FrontVertices = nan; }},
        {"a UV that is not a number", [](auto& p, auto&, auto&, auto& nan) { p.FrontUVs = nan; }},
        {"an endless size", [](auto& p, auto&, auto&, auto&) { p.Size.x = INFINITY; }},
        {"too many points",
         [](auto& p, auto&, auto&, auto&) {
             static const Points many(MeshConstructor::MaxOutlinePoints + 1, Vec2(0));
             p.FrontVertices = p.FrontUVs = p.BackUVs = many;
         }},
    };
    for (const auto& c : cases) {
        auto prism = SquarePrism(SquareUVs, Side);
        c.Change(prism, three, two, nan);
        std::string error;
        EXPECT_FALSE(MeshConstructor::CreateMesh(prism, &error)) << c.Name;
        EXPECT_FALSE(error.empty()) << c.Name;
    }
}

TEST(MeshConstructorTest, AnObjectGetsTheMeshWithItsBackMirroredAndTheMaterial) {
    auto object = GameObject::Create("user-gen-mesh");
    auto kept = object->AddComponent<MeshFilter>();
    auto material = std::make_shared<Material>();
    ASSERT_TRUE(MeshConstructor::CreateObjectMesh(*object, material, SquarePrism(SquareUVs, Side)));
    EXPECT_EQ(object->GetComponent<MeshFilter>(), kept);
    EXPECT_EQ(object->GetComponents<MeshFilter>().size(), 1u);
    auto renderer = object->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->SharedMaterial(), material);
    ASSERT_TRUE(kept->SharedMesh());
    EXPECT_EQ(kept->SharedMesh()->UV()[4], Vec2(1, 0));

    // Content that makes no mesh leaves the object as it was.
    auto other = GameObject::Create("user-gen-mesh");
    auto empty = SquarePrism(SquareUVs, Side);
    empty.FrontVertices = {};
    std::string error;
    EXPECT_FALSE(MeshConstructor::CreateObjectMesh(*other, material, empty, &error));
    EXPECT_FALSE(other->GetComponent<MeshRenderer>());
    EXPECT_FALSE(other->GetComponent<MeshFilter>());
}

}  // namespace
}  // namespace cv
