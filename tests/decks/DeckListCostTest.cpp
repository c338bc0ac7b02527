// The member lists that peers send for decks (an announced deck, a push, a pop) may name tens
// of thousands of ids: their repeats are found in time linear in the list, which the ratio to
// a bare baseline of the same run shows (a search of the list for each id costs thousands of
// times the baseline at 60,000 ids).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "commands/frame/NotificationValues.h"
#include "model/loading/LoadDeckAction.h"
#include "support/CostRatio.h"

namespace cv::test {
namespace {

constexpr int32_t kIds = 60000;
// Generous: a hashed pass costs a few times a sort of the same list; a quadratic search
// costs thousands of times more.
constexpr double kMostRatio = 20;

std::vector<int32_t> IdsFrom(int32_t first) {
    std::vector<int32_t> ids(kIds);
    std::iota(ids.begin(), ids.end(), first);
    // Spread, so that no search finds its id early.
    std::reverse(ids.begin(), ids.end());
    return ids;
}

TEST(DeckListCostTest, RepeatsAreFoundInLinearTime) {
    const auto ids = IdsFrom(1);
    const auto half = IdsFrom(kIds / 2 + 1);
    std::vector<int32_t> result;
    // The bare baseline: the same list sorted and its repeats dropped, on a copy.
    auto baseline = [&] {
        std::vector<int32_t> copy = ids;
        copy.insert(copy.end(), half.begin(), half.end());
        std::sort(copy.begin(), copy.end());
        copy.erase(std::unique(copy.begin(), copy.end()), copy.end());
        result = std::move(copy);
    };
    struct Case {
        const char* Name;
        std::function<size_t()> Work;
        size_t Expected;
    };
    const Case cases[] = {
        {"an announced deck's cards", [&] { return Model::LoadDeckAction::Distinct(ids).size(); }, size_t{kIds}},
        {"a push's new members", [&] { return NotificationValues::NotYetIn(half, ids).size(); }, size_t{kIds / 2}},
        {"what a pop leaves", [&] { return NotificationValues::Without(ids, half).size(); }, size_t{kIds / 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Expected, c.Work());
        const double ratio = CostRatio([&] { result.resize(c.Work()); }, baseline);
        EXPECT_LT(ratio, kMostRatio);
    }
}

}  // namespace
}  // namespace cv::test
