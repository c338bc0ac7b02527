/*
 * Checks array comparison and the in-place shuffle. The shuffle takes its numbers from the
 * process-wide RandomProvider, so the fixture installs a scripted source that makes the order
 * predictable and counts the draws, then uninstalls it after the test. Where the order cannot be
 * known, the tests compare sorted copies to show that no value is lost or doubled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "SequenceRandom.h"
#include "model/ArrayExtensions.h"
#include "base/RandomProvider.h"

namespace cv {
namespace {

using Ids = std::vector<int32_t>;

TEST(ArrayExtensionsTest, ArraysEqualComparesNullLengthAndValues) {
    Ids a{1, 2, 3};
    Ids same{1, 2, 3};
    Ids reordered{3, 2, 1};
    Ids shorter{1, 2};
    Ids empty;
    Ids otherEmpty;
    EXPECT_TRUE(ArrayExtensions::ArraysEqual(&a, &a));
    EXPECT_TRUE(ArrayExtensions::ArraysEqual(nullptr, nullptr));
    EXPECT_FALSE(ArrayExtensions::ArraysEqual(&a, nullptr));
    // Null equals only null: an empty array is a different value, whichever side it stands on.
    EXPECT_FALSE(ArrayExtensions::ArraysEqual(nullptr, &empty));
    EXPECT_TRUE(ArrayExtensions::ArraysEqual(a, same));
    EXPECT_FALSE(ArrayExtensions::ArraysEqual(a, reordered));
    EXPECT_FALSE(ArrayExtensions::ArraysEqual(a, shorter));
    EXPECT_TRUE(ArrayExtensions::ArraysEqual(empty, otherEmpty));
}

class ShuffleTest : public ::testing::Test {
protected:
    void TearDown() override { RandomProvider::Install(nullptr); }
    // Returns the installed source so that a test can ask it afterwards how many numbers were
    // drawn.
    std::shared_ptr<test::SequenceRandom> Install(std::vector<double> doubles) {
        auto random = std::make_shared<test::SequenceRandom>(std::move(doubles));
        RandomProvider::Install(random);
        return random;
    }
};

// The forward Fisher-Yates swap of position i with i + floor(r * (n - i)), one draw per
// position, computed by hand for each sequence.
TEST_F(ShuffleTest, FollowsTheForwardFisherYatesOfTheDrawnNumbers) {
    struct Case {
        std::vector<double> draws;
        Ids input;
        Ids expected;
    };
    // A single draw value serves all positions. With 0.999 and four values, i=0 swaps with 3 to
    // give 4 2 3 1, i=1 swaps with 3 to give 4 1 3 2, and i=2 swaps with 3 to give 4 1 2 3.
    const Case cases[] = {
        {{0.0}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {{0.999}, {1, 2, 3, 4}, {4, 1, 2, 3}},
        // i=0: j=0+floor(0.5*4)=2 -> 3 2 1 4; i=1: j=1+floor(0.5*3)=2 -> 3 1 2 4;
        // i=2: j=2+floor(0.5*2)=3 -> 3 1 4 2; i=3: j=3.
        {{0.5}, {1, 2, 3, 4}, {3, 1, 4, 2}},
        // i=0: j=floor(0.3*5)=1 -> 20 10 30 40 50; i=1: j=1+floor(0.9*4)=4 -> 20 50 30 40 10;
        // i=2: j=2+floor(0.1*3)=2; i=3: j=3+floor(0.7*2)=4 -> 20 50 30 10 40; i=4: j=4.
        {{0.3, 0.9, 0.1, 0.7, 0.0}, {10, 20, 30, 40, 50}, {20, 50, 30, 10, 40}},
        {{0.999}, {7}, {7}},
        {{0.999}, {}, {}},
    };
    for (const auto& c : cases) {
        auto random = Install(c.draws);
        Ids values = c.input;
        Ids& result = ArrayExtensions::Shuffle(values);
        EXPECT_EQ(&values, &result) << "shuffles in place";
        EXPECT_EQ(c.expected, values);
        // The last position draws too, although it can only swap with itself, so one value costs
        // one draw and an empty array none.
        EXPECT_EQ(c.input.size(), random->Draws()) << "one draw per position";
    }
}

TEST_F(ShuffleTest, NullGivesNullAndDrawsNothing) {
    auto random = Install({0.5});
    EXPECT_EQ(nullptr, ArrayExtensions::Shuffle(nullptr));
    EXPECT_EQ(0u, random->Draws());
}

TEST_F(ShuffleTest, SourceBreakingItsRangeStaysInsideTheArray) {
    // A source should stay below 1. With 1.0 and three values the formula gives 0 + floor(1.0 * 3)
    // = 3 for the first position, one past the last index.
    Install({1.0});
    Ids values{1, 2, 3};
    ArrayExtensions::Shuffle(values);
    Ids sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ((Ids{1, 2, 3}), sorted);
}

TEST_F(ShuffleTest, DefaultGeneratorKeepsMembership) {
    // No source is installed here, so the order is unknown and only the set of 52 values can be
    // compared.
    Ids values;
    for (int32_t i = 0; i < 52; ++i) values.push_back(i);
    ArrayExtensions::Shuffle(values);
    Ids sorted = values;
    std::sort(sorted.begin(), sorted.end());
    Ids expected;
    for (int32_t i = 0; i < 52; ++i) expected.push_back(i);
    EXPECT_EQ(expected, sorted);
}

}  // namespace
}  // namespace cv
