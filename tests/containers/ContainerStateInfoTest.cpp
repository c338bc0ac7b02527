/*
 * Checks the record that holds a container's or deck's state: when a setter marks a change and
 * tells the observer, and how ContainerStateText writes the record as JSON and reads it back. Most
 * tests build a bare record, drive it through its setters, then compare the change flag, the
 * observer's call count or the exact text. A container and a deck share this record type but have
 * different texts, since just the deck's carries the scale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/containers/Bag.h"
#include "model/Config.h"
#include "model/containers/Deck.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/ContainerStateText.h"
#include "base/Errors.h"
#include "service/json/JsonConverterService.h"

namespace cv {
namespace {

using Ids = std::vector<int32_t>;

// Counts the calls, because HasChanges stays true after a first mark and so can't tell one
// notification from several.
class CountingObserver : public INotificationPropertyObserver {
public:
    void OnPropertyChanged() override { ++Calls; }
    int Calls = 0;
};

class ContainerStateInfoTest : public ::testing::Test {
protected:
    void SetUp() override { Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>()); }
};

// A state kept after its container or deck is gone no longer tells the holder (the sanitizer
// build reported the call into the freed holder).
TEST_F(ContainerStateInfoTest, StateOutlivingItsHolderTellsNobody) {
    std::shared_ptr<ContainerStateInfo> kept;
    {
        // The bag dies at the end of this block while kept still shares its state record, so the
        // record must have let go of its raw observer pointer by then.
        auto bag = std::make_shared<Bag>();
        kept = bag->ContainerState();
        EXPECT_EQ(kept->Observer(), bag.get());
    }
    EXPECT_EQ(kept->Observer(), nullptr);
    // Has no assertion of its own: what matters is that the setter runs with no observer left to
    // call.
    kept->SetElements({1, 2});
    {
        auto deck = std::make_shared<Deck>();
        kept = deck->DeckState();
    }
    EXPECT_EQ(kept->Observer(), nullptr);
    kept->SetElements({3});
    EXPECT_TRUE(kept->HasChanges());
}

TEST_F(ContainerStateInfoTest, ChildrenMarkOnlyARealChange) {
    CountingObserver observer;
    ContainerStateInfo state(&observer);
    EXPECT_TRUE(state.Elements().empty());
    // Clears the flag, so that the checks below measure SetElements alone.
    state.AcceptChanges();

    state.SetElements({5, 7, 9});
    EXPECT_TRUE(state.HasChanges());
    EXPECT_EQ(1, observer.Calls);

    state.AcceptChanges();
    state.SetElements(Ids{5, 7, 9});  // another array with the same values
    EXPECT_FALSE(state.HasChanges());
    EXPECT_EQ(1, observer.Calls);

    state.SetElements({9, 7, 5});  // only the order differs
    EXPECT_TRUE(state.HasChanges());
    EXPECT_EQ(2, observer.Calls);

    state.AcceptChanges();
    // Writing through MutableElements skips the setter's comparison and its notification, so
    // whoever relies on the observer won't hear of it.
    state.MutableElements()[0] = 1;  // a change in place marks nothing
    EXPECT_FALSE(state.HasChanges());
    EXPECT_EQ(2, observer.Calls);
    EXPECT_EQ((Ids{1, 7, 5}), state.Elements());
}

TEST_F(ContainerStateInfoTest, ObserverHearsEveryMarkedChangeOfTheInheritedValues) {
    CountingObserver observer;
    ContainerStateInfo state(&observer);
    state.SetBottomFace(1);
    state.SetBottomFace(1);
    state.SetPosition(Vector3(1, 2, 3));
    state.SetPosition(Vector3(1.0005f, 2, 3));  // within 0.001: no change
    // The deck id is optional, so going from unset to 0 is a change.
    state.SetDeckId(0);
    state.SetLocked(true);
    // Bottom face, position, deck id and lock count once each; the repeated face and the
    // near-equal position add nothing.
    EXPECT_EQ(4, observer.Calls);

    state.SetObserver(nullptr);
    state.SetSeat(2);
    EXPECT_EQ(4, observer.Calls);
    EXPECT_TRUE(state.HasChanges());
}

TEST_F(ContainerStateInfoTest, ContainerTextCarriesElementsButNoScale) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*fill)(ContainerStateInfo&);
        const char* expected;
    };
    // Unset and default fields are left out, zero components too, but Position, Rotation and
    // Elements are written even when empty. Numbers are rounded to three decimals: 1.23456 gives
    // 1.235 and -0.0005 gives -0.001.
    const Case cases[] = {
        {"empty container", [](ContainerStateInfo&) {}, R"({"Position":{},"Rotation":{},"Elements":[]})"},
        {"full state",
         [](ContainerStateInfo& s) {
             s.SetBottomFace(2);
             s.SetLocked(true);
             s.SetPosition(Vector3(1.23456f, 0, -2));
             s.SetRotation(Vector3(0, -0.0005f, 90));
             // Set in order to show that the container text drops it; the same goes for
             // SimulatePhysics below.
             s.SetScale(Vector3(2, 2, 2));
             s.SetDeckId(12);
             s.SetSeat(3);
             s.SetSimulatePhysics(true);
             s.SetElements({5, 7, 9});
         },
         R"({"BottomFace":2,"Locked":true,"Position":{"X":1.235,"Z":-2.0},"Rotation":{"Y":-0.001,"Z":90.0},"DeckId":12,"Seat":3,"Elements":[5,7,9]})"},
        {"deck id 0 is a holder", [](ContainerStateInfo& s) { s.SetDeckId(0); },
         R"({"Position":{},"Rotation":{},"DeckId":0,"Elements":[]})"},
    };
    for (const auto& c : cases) {
        ContainerStateInfo state;
        c.fill(state);
        EXPECT_EQ(c.expected, ContainerStateText::WriteContainer(state)) << c.name;
    }
}

TEST_F(ContainerStateInfoTest, DeckTextAlsoCarriesScale) {
    ContainerStateInfo state;
    EXPECT_EQ(R"({"Position":{},"Rotation":{},"Scale":{},"Elements":[]})", ContainerStateText::WriteDeck(state));
    state.SetBottomFace(1);
    // The omitted scale component is zero, not one, so all three appear here, with 1.0004 rounded
    // to 1.0.
    state.SetScale(Vector3(1.0004f, 1, 1));
    state.SetElements({3, 4});
    EXPECT_EQ(R"({"BottomFace":1,"Position":{},"Rotation":{},"Scale":{"X":1.0,"Y":1.0,"Z":1.0},"Elements":[3,4]})",
              ContainerStateText::WriteDeck(state));
    EXPECT_FLOAT_EQ(1.0004f, state.Scale().X) << "the state keeps its value unrounded";
}

TEST_F(ContainerStateInfoTest, ReadingFillsTheRecordThroughItsSetters) {
    // Property names match in any letter case, and the unknown "Extra" is skipped without an
    // error.
    auto state = ContainerStateText::Read(R"({"bottomface":1,"ELEMENTS":[4,8],"Seat":2,"Extra":true,"Scale":{"X":3}})");
    ASSERT_NE(nullptr, state);
    EXPECT_EQ(1, state->BottomFace());
    EXPECT_EQ((Ids{4, 8}), state->Elements());
    EXPECT_EQ(2, state->Seat());
    EXPECT_FLOAT_EQ(3, state->Scale().X);
    // The reader attaches no observer; whoever takes the record over has to set one to hear of
    // later changes.
    EXPECT_EQ(nullptr, state->Observer());

    auto withoutElements = ContainerStateText::Read(R"({"Locked":true})");
    ASSERT_NE(nullptr, withoutElements);
    EXPECT_TRUE(withoutElements->Elements().empty());
    auto nullElements = ContainerStateText::Read(R"({"Elements":null})");
    ASSERT_NE(nullptr, nullElements);
    EXPECT_TRUE(nullElements->Elements().empty());

    EXPECT_EQ(nullptr, ContainerStateText::Read(""));
    EXPECT_EQ(nullptr, ContainerStateText::Read("null"));
    // A wrong item type, a value that isn't an array and a text cut short all throw, so no
    // half-filled record is returned.
    EXPECT_THROW(ContainerStateText::Read(R"({"Elements":[1,"x"]})"), JsonParseError);
    EXPECT_THROW(ContainerStateText::Read(R"({"Elements":5})"), JsonParseError);
    EXPECT_THROW(ContainerStateText::Read(R"({"Elements":[1,)"), JsonParseError);
}

TEST_F(ContainerStateInfoTest, TextReadsBackToTheSameState) {
    ContainerStateInfo state;
    state.SetBottomFace(3);
    state.SetPosition(Vector3(1.5f, 0.25f, -3));
    state.SetDeckId(41);
    state.SetElements({1, 2, 3});
    auto text = ContainerStateText::WriteContainer(state);
    auto back = ContainerStateText::Read(text);
    ASSERT_NE(nullptr, back);
    // Comparing texts covers just the fields that are written; the values chosen fit in three
    // decimals, so rounding loses nothing.
    EXPECT_EQ(text, ContainerStateText::WriteContainer(*back));
}

}  // namespace
}  // namespace cv
