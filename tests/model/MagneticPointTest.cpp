/*
 * Checks the geometry that decides where a dropped element snaps: circles with a widened reach,
 * polygons tested by their corners, and the mixed list built from a manifest. The first tests
 * construct shapes directly and probe them with points. The manifest tests read JSON through the
 * converter in Config, hand the result to Utils::GetMagneticPoints and choose among the shapes
 * with SnapTarget, a helper here that combines Contains and DistanceTo. Config is shared, so the
 * fixture fills it before a test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/Config.h"
#include "model/elements/MagneticCircle.h"
#include "model/elements/MagneticPolygon.h"
#include "model/Utils.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "service/records/ManifestInfo.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

struct PointCase {
    Vector2 point;
    bool inside;
};

TEST(MagneticPointTest, CircleReachesTenPercentFarther) {
    MagneticCircle circle(Vector2(1, 1), Vector2(1, 2), 2.0f, 45.0f, uint8_t{1});
    // Radius() returns the widened reach, not the radius passed in: 2.0 becomes about 2.2. The
    // expected value is written as the same float product because the comparison is exact.
    EXPECT_EQ(circle.Radius(), 1.1f * 2.0f);
    EXPECT_EQ(circle.Center(), Vector2(1, 1));
    EXPECT_EQ(circle.MagnetPoint(), Vector2(1, 2));
    EXPECT_EQ(circle.Angle(), 45.0f);
    EXPECT_EQ(circle.BottomFace(), uint8_t{1});
    EXPECT_TRUE(circle.IsCircle());
    EXPECT_FALSE(circle.IsPolygon());
    EXPECT_EQ(circle.Shape(), MagneticPoint::ShapeType::Circle);
    // Measured from (1, 1), the points (3.1, 1) and (1, -1.1) are 2.1 away: beyond the given
    // radius 2 but within the reach 2.2. The point (3.3, 1) is 2.3 away and falls outside.
    for (const auto& c : std::vector<PointCase>{{Vector2(1, 1), true},
                                                {Vector2(3.1f, 1), true},
                                                {Vector2(1, -1.1f), true},
                                                {Vector2(3.3f, 1), false},
                                                {Vector2(-2, -2), false}})
        EXPECT_EQ(circle.Contains(c.point), c.inside) << c.point.X << "," << c.point.Y;
    // A point at exactly the reach is contained.
    MagneticCircle unit(Vector2(0, 0), Vector2(0, 0), 10.0f);
    // The point is built from Radius() itself rather than from 11, so rounding cannot push it past
    // the limit.
    EXPECT_TRUE(unit.Contains(Vector2(0, unit.Radius())));
    // The distance runs to the centre, not to the rim: sides 3 and 4 give 5, although the point
    // lies well inside.
    EXPECT_FLOAT_EQ(unit.DistanceTo(Vector2(3, 4)), 5.0f);
}

TEST(MagneticPointTest, CircleWithoutCenterMeasuresFromItsMagnetPoint) {
    MagneticCircle circle(std::nullopt, Vector2(5, 5), 1.0f);
    EXPECT_EQ(circle.Center(), Vector2(5, 5));
    EXPECT_FLOAT_EQ(circle.DistanceTo(Vector2(5, 6)), 1.0f);
    // The point is about 0.71 from (5, 5), inside the reach of 1.1.
    EXPECT_TRUE(circle.Contains(Vector2(5.5f, 5.5f)));
    EXPECT_FALSE(circle.Contains(Vector2(0, 0)));
    // An angle or face that was not given stays empty, so it can be told apart from a given zero.
    EXPECT_FALSE(circle.Angle().has_value());
    EXPECT_FALSE(circle.BottomFace().has_value());
    // Without a magnet point, a snapped element goes to the centre.
    MagneticCircle centred(Vector2(2, 3), std::nullopt, 1.0f);
    EXPECT_EQ(centred.MagnetPoint(), Vector2(2, 3));
}

TEST(MagneticPointTest, PolygonContainsPointsInsideItsCornersInEitherOrder) {
    // These corners run counterclockwise with Y pointing up, and the reversed copy runs clockwise.
    // A containment test that relied on one direction would fail for the other.
    std::vector<Vector2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<Vector2> reversed(square.rbegin(), square.rend());
    // A concave L shape: the notch at the top right is outside.
    std::vector<Vector2> shapeL{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    struct Case {
        const char* name;
        std::vector<Vector2> corners;
        Vector2 center;
        std::vector<PointCase> points;
    };
    // The L shape shows that the real outline counts: (1.5, 1.5) lies in its bounding box from (0,
    // 0) to (2, 2), yet in the notch and so outside. The probes keep off the edges, so these rows
    // do not settle what a point exactly on an edge gives.
    std::vector<Case> cases = {
        {"square", square, Vector2(0, 0),
         {{Vector2(0.5f, 0.5f), true}, {Vector2(0, 0), true}, {Vector2(-0.9f, 0.9f), true},
          {Vector2(1.2f, 0), false}, {Vector2(0, -1.3f), false}, {Vector2(2, 2), false}}},
        {"square reversed", reversed, Vector2(0, 0),
         {{Vector2(0.5f, 0.5f), true}, {Vector2(0, 0), true}, {Vector2(-0.9f, 0.9f), true},
          {Vector2(1.2f, 0), false}, {Vector2(0, -1.3f), false}, {Vector2(2, 2), false}}},
        {"L shape", shapeL, Vector2(1, 1),
         {{Vector2(0.5f, 1.5f), true}, {Vector2(1.5f, 0.5f), true}, {Vector2(1.5f, 1.5f), false},
          {Vector2(2.5f, 0.5f), false}}},
    };
    for (const auto& c : cases) {
        MagneticPolygon polygon(c.center, c.center, c.corners);
        EXPECT_TRUE(polygon.IsPolygon()) << c.name;
        EXPECT_FALSE(polygon.IsCircle()) << c.name;
        EXPECT_EQ(polygon.Points().size(), c.corners.size());
        for (const auto& p : c.points)
            EXPECT_EQ(polygon.Contains(p.point), p.inside) << c.name << " " << p.point.X << "," << p.point.Y;
    }
    MagneticPolygon polygon(Vector2(0, 0), Vector2(0, 0), square);
    // The corners are sqrt(1 + 1), about 1.414, from the centre. Unlike a circle's, this radius is
    // not widened by ten percent.
    EXPECT_FLOAT_EQ(polygon.Radius(), std::sqrt(2.0f));
}

TEST(MagneticPointTest, PolygonsOfFewerThanThreeCornersContainNothing) {
    struct Case {
        const char* name;
        std::vector<Vector2> corners;
        float radius;
    };
    // The radius is still worked out from whatever corners there are, and is 0 when there are
    // none.
    std::vector<Case> cases = {
        {"no corners", {}, 0.0f},
        {"one corner", {Vector2(1, 0)}, 1.0f},
        {"two corners", {Vector2(-1, 0), Vector2(1, 0)}, 1.0f},
    };
    for (const auto& c : cases) {
        MagneticPolygon polygon(Vector2(0, 0), Vector2(0, 0), c.corners);
        EXPECT_FLOAT_EQ(polygon.Radius(), c.radius) << c.name;
        // The probes include the centre, a point between the two corners and the corner (1, 0)
        // itself. All are refused, so a radius of 1 alone does not make a polygon contain
        // anything.
        for (auto point : {Vector2(0, 0), Vector2(0.5f, 0), Vector2(1, 0), Vector2(5, 5)})
            EXPECT_FALSE(polygon.Contains(point)) << c.name;
    }
    // Three corners on one line enclose nothing either.
    MagneticPolygon line(Vector2(0, 0), Vector2(0, 0), {Vector2(-1, 0), Vector2(0, 0), Vector2(1, 0)});
    // The probe is slightly off the line but well within the radius, so a check by distance alone
    // would wrongly accept it.
    EXPECT_FALSE(line.Contains(Vector2(0.5f, 0.1f)));
    // A point on a corner does not fail.
    MagneticPolygon triangle(Vector2(0, 0), Vector2(0, 0), {Vector2(-1, -1), Vector2(1, -1), Vector2(0, 1)});
    // Only the absence of an exception is required here; whether a corner counts as inside is left
    // open.
    EXPECT_NO_THROW(triangle.Contains(Vector2(0, 1)));
    EXPECT_TRUE(triangle.Contains(Vector2(0, 0)));
}

// The nearest containing area wins, the earlier one on a tie.
std::shared_ptr<MagneticPoint> SnapTarget(const std::vector<std::shared_ptr<MagneticPoint>>& areas, const Vector2& at) {
    std::shared_ptr<MagneticPoint> best;
    // Containment is asked first, so an area that is nearer but does not reach the point cannot
    // win. The strict comparison is what keeps the earlier area on a tie, and the test for an
    // empty best guards the call on it.
    for (const auto& area : areas)
        if (area->Contains(at) && (!best || area->DistanceTo(at) < best->DistanceTo(at))) best = area;
    return best;
}

class MagneticPointsOfManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetLog(_log);
    }
    // Without this reset, the converter and the log of one test would stay in the shared Config
    // for whatever runs next.
    void TearDown() override { Config::Instance().ResetForTests(); }

    std::shared_ptr<ManifestInfo> Read(const std::string& text) {
        return Config::Instance().JsonConverter()->To<ManifestInfo>(text);
    }

    std::shared_ptr<test::CapturingLogger> _log = std::make_shared<test::CapturingLogger>();
};

TEST_F(MagneticPointsOfManifestTest, CirclesFirstThenRectanglesInOrder) {
    // The rectangle is written ahead of the circles on purpose: the result must still list the two
    // circles at 0 and 1 and the rectangle at 2. The second circle has no centre, to show that its
    // magnet point takes that place.
    auto manifest = Read(R"({"ElementId":9,"FrontMagneticMap":{
        "Rectangles":[{"Center":{"X":10,"Y":0},"MagneticPoint":{"X":10.5,"Y":0},"Angle":180,
                       "Corners":[{"X":9,"Y":-1},{"X":11,"Y":-1},{"X":11,"Y":1},{"X":9,"Y":1}]}],
        "Circles":[{"Center":{"X":0,"Y":0},"MagneticPoint":{"X":0,"Y":0},"Radius":1,"BottomFace":1},
                   {"MagneticPoint":{"X":3,"Y":0},"Radius":2,"Angle":90}]}})");
    auto points = Utils::GetMagneticPoints(manifest);
    ASSERT_TRUE(points.has_value());
    ASSERT_EQ(points->size(), 3u);
    EXPECT_TRUE((*points)[0]->IsCircle());
    EXPECT_EQ((*points)[0]->BottomFace(), uint8_t{1});
    EXPECT_TRUE((*points)[1]->IsCircle());
    EXPECT_EQ((*points)[1]->Center(), Vector2(3, 0));
    EXPECT_EQ((*points)[1]->Angle(), 90.0f);
    EXPECT_FLOAT_EQ((*points)[1]->Radius(), 2.2f);
    EXPECT_TRUE((*points)[2]->IsPolygon());
    EXPECT_EQ((*points)[2]->MagnetPoint(), Vector2(10.5f, 0));
    EXPECT_EQ((*points)[2]->Angle(), 180.0f);

    // Where an element dropped at a point snaps to.
    struct Case {
        Vector2 at;
        int expected;  // index into points, -1 for none
    };
    // The first circle reaches 1.1 from x = 0 and the second 2.2 from x = 3, so on the axis they
    // overlap between 0.8 and 1.1. At 1.05 the distances are 1.05 and 1.95, and the first wins. At
    // 7 the second circle has ended at 5.2 and the rectangle starts at 9, so nothing is found.
    for (const auto& c : std::vector<Case>{{Vector2(0.2f, 0), 0},
                                           {Vector2(1.05f, 0), 0},   // both circles contain it; the first is nearer
                                           {Vector2(1.5f, 0), 1},    // beyond the first circle's reach
                                           {Vector2(2.5f, 0), 1},
                                           {Vector2(10.2f, 0.3f), 2},
                                           {Vector2(7, 0), -1},
                                           {Vector2(0, 5), -1}}) {
        auto target = SnapTarget(*points, c.at);
        // Pointers are compared, so the target has to be the very object in the list, not a shape
        // with equal values.
        if (c.expected < 0) EXPECT_EQ(target, nullptr) << c.at.X;
        else EXPECT_EQ(target, (*points)[c.expected]) << c.at.X;
    }
}

TEST_F(MagneticPointsOfManifestTest, NullWithoutMapEmptyWithoutShapes) {
    EXPECT_FALSE(Utils::GetMagneticPoints(static_cast<const ManifestInfo*>(nullptr)).has_value());
    EXPECT_FALSE(Utils::GetMagneticPoints(Read(R"({"ElementId":1})")).has_value());
    // A map with an empty list and a null list gives a result that is present but empty, whereas a
    // manifest without a map gives no result at all.
    auto empty = Utils::GetMagneticPoints(Read(R"({"FrontMagneticMap":{"Circles":[],"Rectangles":null}})"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(MagneticPointsOfManifestTest, DegenerateShapesOfTheServiceDoNotFail) {
    // Three shapes go in: a circle with neither centre nor magnet point, a rectangle without a
    // corner list and one with an empty list. The two rectangles survive.
    auto points = Utils::GetMagneticPoints(Read(R"({"ElementId":4,"FrontMagneticMap":{
        "Circles":[{"Radius":1}],
        "Rectangles":[{"Center":{"X":1,"Y":1}},{"Center":{"X":0,"Y":0},"Corners":[]}]}})"));
    ASSERT_TRUE(points.has_value());
    // The circle without any point has nowhere to snap to: skipped and reported.
    ASSERT_EQ(points->size(), 2u);
    EXPECT_TRUE(_log->Contains(LogLevel::Warn, "Magnetic shape of element '4'"));
    for (const auto& area : *points) {
        EXPECT_TRUE(area->IsPolygon());
        // Such a polygon does not contain even its own centre, so it stays in the list but
        // SnapTarget cannot choose it.
        EXPECT_FALSE(area->Contains(area->Center()));
    }
}

}  // namespace
}  // namespace cv
