/*
 * Checks rounding, comparison, hashing, text and arithmetic of the float vectors. Each test works
 * on its own values, with no shared state. The comparisons differ in kind: IsMatch allows a
 * tolerance, while Equals wants the same components.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "service/records/Vector2.h"
#include "service/records/Vector3.h"
#include "service/records/Vector3Extension.h"

namespace cv {
namespace {

TEST(VectorTest, OptimizeAccuracyCases) {
    struct Case {
        float value;
        int accuracy;
        float expected;
    };
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. A negative accuracy acts like 0, so
    // 1.5 at -1 gives 2. A very large accuracy or value leaves the number as it was.
    std::vector<Case> cases = {
        {1.23456f, 3, 1.235f},     {-1.23456f, 3, -1.235f}, {0.0f, 3, 0.0f},   {0.0125f, 3, 0.013f},
        {-0.0125f, 3, -0.013f},    {2.5f, 0, 3.0f},         {-2.5f, 0, -3.0f}, {1.23456f, -4, 1.0f},
        {1.5f, -1, 2.0f},          {0.1234567f, 20, 0.1234567f}, {1e17f, 3, 1e17f}, {0.0004f, 3, 0.0f},
        {0.0005f, 3, 0.001f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Vector3Extension::RoundComponent(c.value, c.accuracy)) << c.value << " @" << c.accuracy;
    EXPECT_EQ(Vector3(1.235f, -1.235f, 0), Vector3Extension::OptimizeAccuracy(Vector3(1.23456f, -1.23456f, 0), 3));
    // A null pointer or an empty optional comes back as such.
    EXPECT_EQ(nullptr, Vector3Extension::OptimizeAccuracy(std::shared_ptr<Vector3>(), 3));
    EXPECT_FALSE(Vector3Extension::OptimizeAccuracy(std::optional<Vector3>(), 3).has_value());
    EXPECT_EQ(Vector2(0.013f, 1.0f), Vector2Extension::OptimizeAccuracy(Vector2(0.0125f, 0.9999f), 3));
}

TEST(VectorTest, IsMatchIsStrictlyBelowDelta) {
    Vector3 zero;
    EXPECT_TRUE(zero.IsMatch(Vector3(0.0009f, 0, 0)));
    EXPECT_FALSE(zero.IsMatch(Vector3(0.001f, 0, 0)));
    EXPECT_FALSE(zero.IsMatch(Vector3(0, 0, -0.001f)));
    EXPECT_FALSE(zero.IsMatch(nullptr));
    // Each component differs by 0.1, below 0.15, yet the distance is about 0.173. The match is
    // therefore judged per component, not by length.
    EXPECT_TRUE(zero.IsMatch(Vector3(0.1f, 0.1f, 0.1f), 0.15f));
}

TEST(VectorTest, EqualityHashAndText) {
    float nan = std::nanf("");
    // Equals treats NaN as equal to NaN, which the float operator == does not.
    EXPECT_TRUE(Vector3(nan, 1, 2).Equals(Vector3(nan, 1, 2)));
    EXPECT_TRUE(Vector3(0, 0, 0).Equals(Vector3(-0.0f, 0, 0)));
    // Zero and negative zero have different bits but are Equal, so their hashes must agree or
    // hashed lookups would miss.
    EXPECT_EQ(Vector3(0, 0, 0).GetHashCode(), Vector3(-0.0f, 0, 0).GetHashCode());
    EXPECT_FALSE(Vector3(1, 2, 3).Equals(Vector3(1, 2, 3.0001f)));
    EXPECT_EQ("X: 1.000, Y: 2.500, Z: 0.000", Vector3(1, 2.5f, 0).ToString());
    EXPECT_EQ(Vector3(2, 4, 6), (Vector3(1, 2, 3) + Vector3(0, 0, 0)) * 2.0f);
    EXPECT_FLOAT_EQ(5.0f, Vector2::Distance(Vector2(0, 0), Vector2(3, 4)));
}

}  // namespace
}  // namespace cv
