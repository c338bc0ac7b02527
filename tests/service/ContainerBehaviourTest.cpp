/*
 * Checks the rules that count lists follow in container behaviour records, first through the
 * static helpers and then through JSON. A list holding the single count 0 means denied, while any
 * other list, a null one included, means allowed. The table-driven tests run the helpers on plain
 * values and on deck and bag records, comparing both the answers and the stored lists. The JSON
 * tests reach their converter through the shared Config, so their fixture installs it before each
 * test and resets the Config afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Config.h"
#include "service/records/ContainerBehaviourInfoExtenstion.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"

namespace cv {
namespace {

using Counts = std::vector<int32_t>;
using X = ContainerBehaviourInfoExtenstion;

TEST(ContainerBehaviourTest, AllowNormalisesCountLists) {
    struct Case {
        CountList input;
        Counts expected;
    };
    // Negative counts drop out, and a list left with nothing becomes {-1}, as null and {} do. A
    // zero also drops out but leaves its mark: {0, -3} gives {} rather than {-1}. What remains is
    // sorted without duplicates, so {3, 1, 3, 2} gives {1, 2, 3}.
    std::vector<Case> cases = {
        {std::nullopt, {-1}},  {Counts{}, {-1}},          {Counts{-5}, {-1}},   {Counts{-1}, {-1}},
        {Counts{3, 1, 3, 2}, {1, 2, 3}}, {Counts{0}, {}},  {Counts{0, -3}, {}}, {Counts{-1, 4}, {4}},
        {Counts{7}, {7}},      {Counts{5, 0, 5}, {5}},
    };
    for (const auto& c : cases) EXPECT_EQ(X::Allow(c.input), c.expected);
}

TEST(ContainerBehaviourTest, IsDeniedOnlyForTheSingleZero) {
    EXPECT_TRUE(X::IsDenied(Counts{0}));
    // The match is on the exact list, not on the absence of positive counts: {0, 0}, {} and null
    // all count as not denied.
    for (const CountList& list : {CountList{}, CountList{Counts{}}, CountList{Counts{0, 0}}, CountList{Counts{-1}},
                                  CountList{Counts{2}}})
        EXPECT_FALSE(X::IsDenied(list));
    EXPECT_EQ(X::Deny(), Counts{0});
}

// Which of the five operations are open after each setter, starting from a fresh record.
TEST(ContainerBehaviourTest, SettersKeepThePairsExclusive) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*apply)(ContainerBehaviourInfo*);
        bool deal, dealUpTo, draw, drawUpTo, take;
        // The lists are compared as well as the flags because several lists give the same flag:
        // {}, {-1} and {3} all read as allowed.
        CountList dealList, dealUpToList, drawList, drawUpToList, takeList;
    };
    std::vector<Case> cases = {
        {"fresh", [](ContainerBehaviourInfo*) {}, true, false, true, false, true, Counts{-1}, Counts{0}, Counts{-1},
         Counts{0}, Counts{-1}},
        {"AllowDealUpTo [5]", [](ContainerBehaviourInfo* i) { X::AllowDealUpTo(i, Counts{5}); }, false, true, true,
         false, true, Counts{0}, Counts{5}, Counts{-1}, Counts{0}, Counts{-1}},
        {"AllowDeal [2,1]", [](ContainerBehaviourInfo* i) { X::AllowDeal(i, Counts{2, 1}); }, true, false, true, false,
         true, Counts{1, 2}, Counts{0}, Counts{-1}, Counts{0}, Counts{-1}},
        {"AllowDrawUpTo null", [](ContainerBehaviourInfo* i) { X::AllowDrawUpTo(i, std::nullopt); }, true, false,
         false, true, true, Counts{-1}, Counts{0}, Counts{0}, Counts{-1}, Counts{-1}},
        {"AllowDraw [4]", [](ContainerBehaviourInfo* i) { X::AllowDraw(i, Counts{4}); }, true, false, true, false,
         true, Counts{-1}, Counts{0}, Counts{4}, Counts{0}, Counts{-1}},
        {"DenyTake [3]", [](ContainerBehaviourInfo* i) { X::DenyTake(i, Counts{3}); }, true, false, true, false, false,
         Counts{-1}, Counts{0}, Counts{-1}, Counts{0}, Counts{0}},
        {"DenyTake then AllowTake []",
         [](ContainerBehaviourInfo* i) {
             X::DenyTake(i);
             X::AllowTake(i, Counts{});
         },
         true, false, true, false, true, Counts{-1}, Counts{0}, Counts{-1}, Counts{0}, Counts{-1}},
        // Allowed without offered counts: the list is empty, which is not the denied form.
        {"AllowDeal [0]", [](ContainerBehaviourInfo* i) { X::AllowDeal(i, Counts{0}); }, true, false, true, false,
         true, Counts{}, Counts{0}, Counts{-1}, Counts{0}, Counts{-1}},
        {"AllowDealUpTo then AllowDeal",
         [](ContainerBehaviourInfo* i) {
             // The first call leaves Deal at {0} and DealUpTo at {5}; the second stores {3} in
             // Deal and must put DealUpTo back to {0}.
             X::AllowDealUpTo(i, Counts{5});
             X::AllowDeal(i, Counts{3});
         },
         true, false, true, false, true, Counts{3}, Counts{0}, Counts{-1}, Counts{0}, Counts{-1}},
    };
    for (const auto& c : cases) {
        for (int kind = 0; kind < 2; ++kind) {
            // Both records are built anew for each case and kind, so no setter sees the lists an
            // earlier case left behind.
            DeckBehaviourInfo deck;
            BagBehaviourInfo bag;
            // The cast gives the conditional a common type; pointers to two sibling classes would
            // not convert to each other.
            ContainerBehaviourInfo* info = kind == 0 ? static_cast<ContainerBehaviourInfo*>(&deck) : &bag;
            c.apply(info);
            SCOPED_TRACE(c.name);
            EXPECT_EQ(X::IsDealAllowed(info), c.deal);
            EXPECT_EQ(X::IsDealUpToAllowed(info), c.dealUpTo);
            EXPECT_EQ(X::IsDrawAllowed(info), c.draw);
            EXPECT_EQ(X::IsDrawUpToAllowed(info), c.drawUpTo);
            EXPECT_EQ(X::IsTakeAllowed(info), c.take);
            EXPECT_EQ(info->Deal, c.dealList);
            EXPECT_EQ(info->DealUpTo, c.dealUpToList);
            EXPECT_EQ(info->Draw, c.drawList);
            EXPECT_EQ(info->DrawUpTo, c.drawUpToList);
            EXPECT_EQ(info->Take, c.takeList);
        }
    }
}

// A null record and a null list give opposite answers: without a record every query is false and
// the setters do nothing, while a null list counts as allowed.
TEST(ContainerBehaviourTest, NullRecordsAndNullListsNeverFail) {
    ContainerBehaviourInfo* none = nullptr;
    X::AllowDeal(none, Counts{1});
    X::AllowDealUpTo(none, Counts{1});
    X::AllowDraw(none, Counts{1});
    X::AllowDrawUpTo(none, Counts{1});
    X::AllowTake(none, Counts{1});
    X::DenyTake(none);
    EXPECT_FALSE(X::IsDealAllowed(none));
    EXPECT_FALSE(X::IsDealUpToAllowed(none));
    EXPECT_FALSE(X::IsDrawAllowed(none));
    EXPECT_FALSE(X::IsDrawUpToAllowed(none));
    EXPECT_FALSE(X::IsTakeAllowed(none));

    ContainerBehaviourInfo nulls;
    // Assigning the members directly bypasses the setters, so both halves of a pair can be open at
    // once; the exclusion comes from the setters, not from the record.
    nulls.Deal = nulls.DealUpTo = nulls.Draw = nulls.DrawUpTo = nulls.Take = std::nullopt;
    EXPECT_TRUE(X::IsDealAllowed(&nulls) && X::IsDealUpToAllowed(&nulls) && X::IsDrawAllowed(&nulls) &&
                X::IsDrawUpToAllowed(&nulls) && X::IsTakeAllowed(&nulls));
}

class ContainerBehaviourJsonTest : public ::testing::Test {
protected:
    void SetUp() override { Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>()); }
    // The Config outlives the test, so without the reset the converter would stay installed for
    // whichever test runs next.
    void TearDown() override { Config::Instance().ResetForTests(); }
    std::shared_ptr<IJsonConverter> Json() { return Config::Instance().JsonConverter(); }
};

TEST_F(ContainerBehaviourJsonTest, KeysPresentReplaceTheConstructorsValuesAsWritten) {
    auto deck = Json()->To<DeckBehaviourInfo>(R"({"Deal":[2]})");
    // Stops the test here on a null result, before the lines below dereference it.
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck->Deal, Counts{2});
    EXPECT_EQ(deck->DealUpTo, Counts{0});
    EXPECT_EQ(deck->Draw, Counts{-1});
    EXPECT_EQ(deck->DrawUpTo, Counts{0});
    EXPECT_EQ(deck->Take, Counts{-1});
    EXPECT_TRUE(deck->AllowShuffle);

    // No normalisation on reading; an explicit null gives a null list, which is allowed.
    auto bag = Json()->To<BagBehaviourInfo>(R"({"deal":[3,3,-2],"draw":null,"take":[0],"visibleToOthersOnTake":false})");
    // Allow would have reduced this list to {3}. The inner parentheses keep the macro from
    // splitting its arguments at the commas in the braces.
    EXPECT_EQ(bag->Deal, (Counts{3, 3, -2}));
    EXPECT_FALSE(bag->Draw.has_value());
    EXPECT_TRUE(X::IsDrawAllowed(bag.get()));
    EXPECT_FALSE(X::IsTakeAllowed(bag.get()));
    EXPECT_FALSE(bag->VisibleToOthersOnTake);
}

TEST_F(ContainerBehaviourJsonTest, WritesWhatReadsBackNullListsAndFalseFlagsIncluded) {
    DeckBehaviourInfo deck;
    X::AllowDealUpTo(&deck, Counts{5});
    // Draw and Take are set directly because AllowDraw and AllowTake would turn null and {} into
    // {-1}, and neither form would reach the writer.
    deck.Draw = std::nullopt;
    deck.Take = Counts{};
    deck.AllowShuffle = false;
    std::string text = Json()->From(deck);
    EXPECT_EQ(text, R"({"Deal":[0],"DealUpTo":[5],"Draw":null,"DrawUpTo":[0],"Take":[],"AllowShuffle":false})");
    // A fresh record holds the flag true and lists in every count, so a false flag and a null
    // list are written, and read back as they were.
    auto back = Json()->To<DeckBehaviourInfo>(text);
    EXPECT_FALSE(back->AllowShuffle);
    // Null and empty must stay distinct after the round trip: Draw comes back without a value,
    // Take as a list with no counts.
    EXPECT_EQ(back->Draw, std::nullopt);
    EXPECT_EQ(back->Take, Counts{});
}

}  // namespace
}  // namespace cv
