/*
 * Pins down how an element's state record tracks changes and how it turns into JSON text and back.
 * Records are filled through their setters, and HasChanges tells whether a real difference was
 * stored since the last AcceptChanges. ElementStateText then writes and reads the plain, counter
 * and table kinds, and the tests compare whole strings or the values read back. The table-driven
 * cases make a new record each, so one case cannot affect the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/Config.h"
#include "model/states/CounterStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "model/states/ElementStateText.h"
#include "base/Errors.h"
#include "model/states/TableStateInfo.h"
#include "service/json/JsonConverterService.h"

namespace cv {
namespace {

class ElementStateInfoTest : public ::testing::Test {
protected:
    // Runs before each test body and puts a new converter in the Config singleton, which outlives
    // the fixture and so keeps it after the test.
    void SetUp() override { Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>()); }
};

// A new record counts as changed until AcceptChanges is called, which is why other tests call it
// before the step they look at. A table starts at scale one, a plain record at zero.
TEST_F(ElementStateInfoTest, NewRecordIsMarkedVisibleWithZeroVectors) {
    ElementStateInfo state;
    EXPECT_TRUE(state.HasChanges());
    EXPECT_TRUE(state.IsVisible());
    EXPECT_EQ(Vector3(), state.Scale());
    EXPECT_EQ(Vector3(), state.Position());
    EXPECT_FALSE(state.DeckId().has_value());
    state.AcceptChanges();
    EXPECT_FALSE(state.HasChanges());

    TableStateInfo table;
    EXPECT_EQ(Vector3(1, 1, 1), table.Scale());
    CounterStateInfo counter;
    EXPECT_EQ(0, counter.CounterValue());
    EXPECT_TRUE(counter.HasChanges());
}

// Each case changes one property of a record with a clear mark and tells whether the mark
// (and the stored value) must change.
struct ChangeCase {
    const char* name;
    // Runs before AcceptChanges, so marks left by this step do not count.
    std::function<void(ElementStateInfo&)> prepare;
    std::function<void(ElementStateInfo&)> change;
    bool marks;
    // Looks at the stored value apart from the mark, since the two can differ: writing
    // SimulationDeltaTime or MutableScale changes the value and leaves the mark clear.
    std::function<bool(const ElementStateInfo&)> check;
};

TEST_F(ElementStateInfoTest, SetterMarksOnlyRealDifferences) {
    auto nothing = [](ElementStateInfo&) {};
    // Vector setters ignore a new value when each axis is less than 0.001 away. From (1, 2, 3) to
    // (1.0009, 1.9995, 3.0009) the gaps are about 0.0009, 0.0005 and 0.0009, so the old vector
    // stays; a gap of 0.001 on one axis is enough to store and mark. For the deck id, null and 0
    // are different values, so a step either way marks the record.
    std::vector<ChangeCase> cases = {
        {"position below 0.001 on every axis", [](auto& s) { s.SetPosition({1, 2, 3}); },
         [](auto& s) { s.SetPosition({1.0009f, 1.9995f, 3.0009f}); }, false,
         [](const auto& s) { return s.Position() == Vector3(1, 2, 3); }},
        {"position exactly 0.001 on one axis", nothing, [](auto& s) { s.SetPosition({0, 0.001f, 0}); }, true,
         [](const auto& s) { return s.Position() == Vector3(0, 0.001f, 0); }},
        {"rotation equal", [](auto& s) { s.SetRotation({0, 90, 0}); }, [](auto& s) { s.SetRotation({0, 90, 0}); },
         false, [](const auto& s) { return s.Rotation().Y == 90; }},
        {"scale 0.002 apart", nothing, [](auto& s) { s.SetScale({0.002f, 0, 0}); }, true,
         [](const auto& s) { return s.Scale().X == 0.002f; }},
        {"deck id null to 0", nothing, [](auto& s) { s.SetDeckId(0); }, true,
         [](const auto& s) { return s.DeckId() == 0; }},
        {"deck id 0 to null", [](auto& s) { s.SetDeckId(0); }, [](auto& s) { s.SetDeckId(std::nullopt); }, true,
         [](const auto& s) { return !s.DeckId().has_value(); }},
        {"seat null to null", nothing, [](auto& s) { s.SetSeat(std::nullopt); }, false,
         [](const auto& s) { return !s.Seat().has_value(); }},
        {"seat 2 to 2", [](auto& s) { s.SetSeat(2); }, [](auto& s) { s.SetSeat(2); }, false,
         [](const auto& s) { return s.Seat() == 2; }},
        {"bottom face 0 to 1", nothing, [](auto& s) { s.SetBottomFace(1); }, true,
         [](const auto& s) { return s.BottomFace() == 1; }},
        {"bottom face 0 to 0", nothing, [](auto& s) { s.SetBottomFace(0); }, false,
         [](const auto& s) { return s.BottomFace() == 0; }},
        {"locked", nothing, [](auto& s) { s.SetLocked(true); }, true, [](const auto& s) { return s.Locked(); }},
        {"visible again", nothing, [](auto& s) { s.SetIsVisible(true); }, false,
         [](const auto& s) { return s.IsVisible(); }},
        {"physics", nothing, [](auto& s) { s.SetSimulatePhysics(true); }, true,
         [](const auto& s) { return s.SimulatePhysics(); }},
        {"delta time", nothing, [](auto& s) { s.SimulationDeltaTime = 0.5f; }, false,
         [](const auto& s) { return s.SimulationDeltaTime == 0.5f; }},
        {"scale changed in place", nothing, [](auto& s) { s.MutableScale().X = 2; }, false,
         [](const auto& s) { return s.Scale().X == 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElementStateInfo state;
        c.prepare(state);
        // Must come between the two steps: without it the mark of the new record would still be
        // set, and the cases that expect no mark would fail.
        state.AcceptChanges();
        c.change(state);
        EXPECT_EQ(c.marks, state.HasChanges());
        EXPECT_TRUE(c.check(state));
    }
}

TEST_F(ElementStateInfoTest, KindSettersMarkOnlyRealDifferences) {
    CounterStateInfo counter;
    counter.AcceptChanges();
    counter.SetCounterValue(0);
    EXPECT_FALSE(counter.HasChanges());
    counter.SetCounterValue(4);
    EXPECT_TRUE(counter.HasChanges());

    TableStateInfo table;
    table.AcceptChanges();
    // Only 0.0005 away from the starting 1, so the call is ignored and the scale reads back as
    // exactly 1, not 1.0005.
    table.SetScale({1.0005f, 1, 1});
    EXPECT_FALSE(table.HasChanges());
    EXPECT_EQ(Vector3(1, 1, 1), table.Scale());
    table.SetScale({2, 1, 1});
    EXPECT_TRUE(table.HasChanges());
    EXPECT_EQ(Vector3(2, 1, 1), table.Scale());
}

struct TextCase {
    const char* name;
    std::function<std::string()> write;
    std::string expected;
};

// Compares the full text, so key order, left-out keys and number format are all fixed here. False
// flags, a zero face or counter value and unset optionals get no key, yet a deck id of 0 is
// written because it is set. A vector keeps its braces even when it is zero.
TEST_F(ElementStateInfoTest, StateTextsByteForByte) {
    std::vector<TextCase> cases = {
        {"plain default", [] { return ElementStateText::Write(ElementStateInfo()); },
         R"({"Position":{},"Rotation":{},"Scale":{},"IsVisible":true})"},
        {"plain full",
         [] {
             // Axes are rounded to three decimals and dropped when the result is zero: 1.23456
             // gives 1.235, -0.0004 gives no Y, -0.0005 gives -0.001 and 1.00049 gives 1.0. The
             // physics flag and the delta time are set here but have no key in the text.
             ElementStateInfo s;
             s.SetBottomFace(1);
             s.SetLocked(true);
             s.SetPosition({1.23456f, -0.0004f, 2.0016f});
             s.SetRotation({0, -0.0005f, 90});
             s.SetScale({1.00049f, 1, 1});
             s.SetDeckId(0);
             s.SetSeat(3);
             s.SetSimulatePhysics(true);
             s.SimulationDeltaTime = 0.25f;
             return ElementStateText::Write(s);
         },
         R"({"BottomFace":1,"Locked":true,"Position":{"X":1.235,"Z":2.002},"Rotation":{"Y":-0.001,"Z":90.0},)"
         R"("Scale":{"X":1.0,"Y":1.0,"Z":1.0},"DeckId":0,"Seat":3,"IsVisible":true})"},
        {"plain hidden",
         [] {
             ElementStateInfo s;
             s.SetIsVisible(false);
             return ElementStateText::Write(s);
         },
         R"({"Position":{},"Rotation":{},"Scale":{}})"},
        {"counter at 0", [] { return ElementStateText::WriteCounter(CounterStateInfo()); },
         R"({"Position":{},"Rotation":{}})"},
        {"counter full",
         [] {
             // Seat and scale are set to show that a counter's text leaves them out.
             CounterStateInfo s;
             s.SetLocked(true);
             s.SetBottomFace(2);
             s.SetSeat(1);
             s.SetPosition({0.1f, 0.2f, 0.3f});
             s.SetRotation({0, 180, 0});
             s.SetScale({3, 3, 3});
             s.SetCounterValue(-7);
             return ElementStateText::WriteCounter(s);
         },
         R"({"Locked":true,"Position":{"X":0.1,"Y":0.2,"Z":0.3},"Rotation":{"Y":180.0},"CounterValue":-7})"},
        {"table default", [] { return ElementStateText::WriteTable(TableStateInfo()); },
         R"({"Position":{},"Rotation":{},"Scale":{"X":1.0,"Y":1.0,"Z":1.0}})"},
        {"table scale unrounded",
         [] {
             // A table's position is rounded, 0.12345 to 0.123, but its scale is written as it
             // stands, so 0.0004 survives where a plain record would drop it. The deck id is left
             // out.
             TableStateInfo s;
             s.SetBottomFace(1);
             s.SetPosition({0.12345f, 0, 0});
             s.SetScale({1.23456f, 2, 0.0004f});
             s.SetDeckId(4);
             return ElementStateText::WriteTable(s);
         },
         R"({"BottomFace":1,"Position":{"X":0.123},"Rotation":{},"Scale":{"X":1.23456,"Y":2.0,"Z":0.0004}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.write());
    }
}

TEST_F(ElementStateInfoTest, WritingDoesNotChangeTheState) {
    ElementStateInfo s;
    // The text rounds this to 1.235, but the record must keep the full value, so rounding may not
    // be done on the record itself.
    s.SetPosition({1.23456f, 0, 0});
    s.AcceptChanges();
    ElementStateText::Write(s);
    EXPECT_EQ(1.23456f, s.Position().X);
    EXPECT_FALSE(s.HasChanges());
}

TEST_F(ElementStateInfoTest, PlainTextReadsBackToTheSameState) {
    ElementStateInfo s;
    s.SetBottomFace(3);
    s.SetLocked(true);
    // Values with at most three decimals, so the rounding in the text loses nothing and the
    // vectors can be compared for equality.
    s.SetPosition({1.5f, -2.25f, 0.125f});
    s.SetRotation({0, 270, 0});
    s.SetScale({1, 2, 3});
    s.SetDeckId(-4);
    s.SetSeat(2);
    auto read = ElementStateText::Read(ElementStateText::Write(s));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(3, read->BottomFace());
    EXPECT_TRUE(read->Locked());
    EXPECT_EQ(s.Position(), read->Position());
    EXPECT_EQ(s.Rotation(), read->Rotation());
    EXPECT_EQ(s.Scale(), read->Scale());
    EXPECT_EQ(-4, read->DeckId());
    EXPECT_EQ(2, read->Seat());
    EXPECT_TRUE(read->IsVisible());
    EXPECT_EQ(ElementStateText::Write(s), ElementStateText::Write(*read));
}

// A hidden record does not survive the trip: the text has no IsVisible key, and a missing key
// reads as visible.
TEST_F(ElementStateInfoTest, HiddenStateReadsBackVisible) {
    ElementStateInfo s;
    s.SetIsVisible(false);
    auto read = ElementStateText::Read(ElementStateText::Write(s));
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(read->IsVisible());
}

TEST_F(ElementStateInfoTest, ReadingMatchesKeysWithoutCaseAndKeepsDefaults) {
    // Keys match in any letter case, the unknown Extra is skipped, and null leaves Rotation and
    // the deck id at their defaults. A missing axis stays 0, so x alone gives (1, 0, 0).
    // SimulatePhysics and SimulationDeltaTime are read although Write leaves them out.
    auto read = ElementStateText::Read(R"({"locked":true,"Extra":5,"POSITION":{"x":1},"Rotation":null,)"
                                       R"("simulatePhysics":true,"SimulationDeltaTime":0.5,"deckid":null})");
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(read->Locked());
    EXPECT_EQ(Vector3(1, 0, 0), read->Position());
    EXPECT_EQ(Vector3(), read->Rotation());
    EXPECT_EQ(Vector3(), read->Scale());
    EXPECT_TRUE(read->IsVisible());
    EXPECT_TRUE(read->SimulatePhysics());
    EXPECT_EQ(0.5f, read->SimulationDeltaTime);
    EXPECT_FALSE(read->DeckId().has_value());

    auto counter = ElementStateText::ReadCounter(R"({"countervalue":12,"BottomFace":2})");
    ASSERT_NE(nullptr, counter);
    EXPECT_EQ(12, counter->CounterValue());
    EXPECT_EQ(2, counter->BottomFace());

    auto table = ElementStateText::ReadTable(R"({"Scale":{"X":2,"Y":2,"Z":2}})");
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(Vector3(2, 2, 2), table->Scale());
    EXPECT_EQ(Vector3(1, 1, 1), ElementStateText::ReadTable("{}")->Scale());
}

TEST_F(ElementStateInfoTest, EmptyTextsGiveNoRecordAndBadTextsFail) {
    // Empty, blank and null texts give a null pointer rather than a default record, so callers
    // have to check the result before using it.
    for (const char* text : {"", "   ", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(nullptr, ElementStateText::Read(text));
    }
    // Broken JSON, values of the wrong type and a root that is not an object throw instead.
    // BottomFace 256 is a valid number but one more than a byte can hold.
    for (const char* text : {"{", "{\"Locked\":5}", "{\"BottomFace\":256}", "{\"Position\":[1,2]}", "[1]",
                             "{\"Seat\":\"x\"}", "{\"Position\":{\"X\":\"a\"}}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ElementStateText::Read(text), JsonParseError);
    }
}

}  // namespace
}  // namespace cv
