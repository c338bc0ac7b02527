/*
 * Checks the records around a table seat: the seat itself, its state, camera views and presets,
 * seat colours and the turn order. Fixture files and short texts are read through the converter in
 * the shared Config, then compared member by member, while written records are compared as whole
 * strings. Camera views appear in two forms, as nested objects in a seat's list and as JSON text
 * held in a string, and the camera conversions between text and record get their own tests. The
 * colour test works without a converter and so does not use the fixture.
 */
#include <gtest/gtest.h>

#include "model/Config.h"
#include "base/Errors.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/records/CameraSettings.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "service/records/SeatColor.h"
#include "service/records/SeatRecords.h"
#include "service/records/TurnbasedInfo.h"
#include "support/Fixtures.h"

namespace cv {
namespace {

class SeatRecordsTest : public ::testing::Test {
protected:
    // Runs before each test, so each one gets a fresh converter in Config.
    void SetUp() override { Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>()); }
    std::shared_ptr<IJsonConverter> Json() { return Config::Instance().JsonConverter(); }
};

TEST_F(SeatRecordsTest, TableSeatsReadTheSameInPascalAndCamelCase) {
    for (const char* file : {"records/table-seats-pascal.json", "records/table-seats-camel.json"}) {
        // The same checks run for both files, so a failure needs the file name to tell which
        // spelling broke.
        SCOPED_TRACE(file);
        auto seats = Json()->To<std::vector<GameTableSeat>>(test::ReadFixture(file));
        ASSERT_TRUE(seats);
        ASSERT_EQ(seats->size(), 2u);
        const auto& first = (*seats)[0];
        EXPECT_EQ(first.Position, 1);
        EXPECT_EQ(first.Color, SeatColor::Blue);
        EXPECT_EQ(first.Elements, (std::vector<int32_t>{11, 12}));
        EXPECT_EQ(first.PlayerId, 501);
        ASSERT_EQ(first.Cameras.size(), 2u);
        ASSERT_TRUE(first.Cameras[0]);
        EXPECT_FLOAT_EQ(first.Cameras[0]->Position.X, 0.5f);
        EXPECT_FLOAT_EQ(first.Cameras[0]->Zoom, 2.0f);
        // A null view keeps its place in the list, so the position of the views after it would not
        // shift.
        EXPECT_FALSE(first.Cameras[1]);
        ASSERT_TRUE(first.CurrentTextStatus);
        EXPECT_EQ(first.CurrentTextStatus->Type, TextStatusType::User);
        EXPECT_EQ(first.CurrentTextStatus->Idx, -1);
        EXPECT_EQ(first.CurrentTextStatus->Text, "thinking");
        EXPECT_EQ(first.HistoryTextStatuses, (std::vector<std::string>{"brb", ""}));
        // The value is far beyond what 32 bits can hold, so the total has to be read as a 64-bit
        // number.
        EXPECT_EQ(first.TurnTimeTotal, 1234567890123);
        EXPECT_EQ(first.ReadyCheckStatus, SeatReadyCheckStatus::Ready);
        // DefaultCamera is a string that itself contains JSON, so it takes a second parse to get
        // the view.
        auto camera = CameraSettingsExtension::FromJson(first.DefaultCamera);
        ASSERT_TRUE(camera);
        EXPECT_TRUE(camera->EqualsTo(CameraSettings(Vector3(1, 2, 3), 45, 0, 0)));

        // A seat without a player id (or with null) is free, and every other member keeps its default.
        const auto& second = (*seats)[1];
        EXPECT_EQ(second.Position, 2);
        EXPECT_FALSE(second.PlayerId.has_value());
        EXPECT_TRUE(second.Cameras.empty());
        EXPECT_FALSE(second.CurrentTextStatus);
        EXPECT_TRUE(second.DefaultCamera.empty());
        EXPECT_EQ(second.TurnTimeTotal, 0);
    }
}

TEST_F(SeatRecordsTest, WritingIsCompactWithBaseMembersFirstAndDefaultsLeftOut) {
    GameTableSeat seat;
    seat.Position = 3;
    seat.Color = SeatColor::Green;
    seat.PlayerId = 0;  // an engaged id is written even when it is 0
    // A default view is written with its Position as an empty object, since the vector is a member
    // and only its zero components are left out. The missing view is written as null to hold its
    // slot.
    seat.Cameras = {std::make_shared<CameraSettings>(), nullptr};
    EXPECT_EQ(Json()->From(seat), R"({"Position":3,"Color":4,"Elements":[],"PlayerId":0,"Cameras":[{"Position":{}},null],"HistoryTextStatuses":[]})");

    // Lists are written even when empty, unlike the scalar members that are at their defaults.
    EXPECT_EQ(Json()->From(GameTableSeat{}), R"({"Elements":[],"Cameras":[],"HistoryTextStatuses":[]})");

    SeatState state;
    state.Position = 1;
    state.Color = SeatColor::Red;
    // The view is turned into JSON text first and then written as a string, so its quotes appear
    // escaped in the expected output. Elements comes last there although it is a plain list,
    // because the base members go first.
    state.DefaultCamera = CameraSettingsExtension::ToJson(CameraSettings(Vector3(0.001f, 0, 0), 0.5f, 0, 0));
    state.Elements = {5};
    EXPECT_EQ(Json()->From(state),
              R"({"Position":1,"Color":2,"DefaultCamera":"{\"Position\":{\"X\":0.001},\"Angle\":0.5}","Elements":[5]})");
}

TEST_F(SeatRecordsTest, WrongTypesRaiseTheParseError) {
    const char* cases[] = {
        R"([{"Position":"north"}])",
        R"([{"PlayerId":{"id":1}}])",
        R"([{"Cameras":5}])",
        R"([{"Elements":[1,"x"]}])",
        R"([{"CurrentTextStatus":[1]}])",
        R"({"Position":1})",  // an object where a list is expected
        R"([{"Position":1)",  // malformed
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Json()->To<std::vector<GameTableSeat>>(text), JsonParseError);
    }
}

TEST_F(SeatRecordsTest, PresetTextIsReadIntoTenSlots) {
    std::string twelve = "[";
    // The comma goes before each entry but the first, and entry i gets Zoom i + 1, so a slot's
    // number can be checked from its zoom. The entries with Zoom 11 and 12 find no slot.
    for (int i = 0; i < 12; ++i) twelve += (i ? "," : "") + std::string("{\"Zoom\":") + std::to_string(i + 1) + "}";
    twelve += "]";
    struct Case {
        std::string Text;
        std::vector<int> FilledSlots;  // slots that hold a view, with zoom = slot + 1 (single view: zoom 7)
    };
    // A single object fills slot 0, and a null entry leaves its slot empty. Text that cannot be
    // read gives ten empty slots and no exception, and so does a list with a wrongly typed zoom.
    const Case cases[] = {
        {"", {}},
        {"{\"Zoom\":7}", {0}},
        {twelve, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"[{\"Zoom\":1},null,{\"Zoom\":3}]", {0, 2}},
        {"not json", {}},
        {"null", {}},
        {"42", {}},
        {"[{\"Zoom\":\"far\"}]", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        auto slots = CameraSettingsExtension::FromJson(nullptr, c.Text);
        ASSERT_EQ(slots.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            bool filled = std::find(c.FilledSlots.begin(), c.FilledSlots.end(), i) != c.FilledSlots.end();
            EXPECT_EQ(slots[i] != nullptr, filled) << "slot " << i;
            // The front of the text is looked at only for a filled slot, so the empty text never
            // gets here. The single view has Zoom 7 in slot 0 and is checked after the loop
            // instead.
            if (filled && c.Text.front() == '[') {
                EXPECT_FLOAT_EQ(slots[i]->Zoom, static_cast<float>(i + 1));
            }
        }
    }
    EXPECT_FLOAT_EQ(CameraSettingsExtension::FromJson(nullptr, "{\"Zoom\":7}")[0]->Zoom, 7.0f);
}

TEST_F(SeatRecordsTest, SingleViewConversions) {
    EXPECT_FALSE(CameraSettingsExtension::FromJson(std::string()));
    EXPECT_FALSE(CameraSettingsExtension::FromJson(std::optional<std::string>()));
    // Both pointer types have an overload, so the casts choose which one gets the null.
    EXPECT_FALSE(CameraSettingsExtension::ToJson(static_cast<const CameraSettings*>(nullptr)).has_value());
    EXPECT_FALSE(CameraSettingsExtension::ToJson(static_cast<const CameraPresetArray*>(nullptr)).has_value());
    // Reading a single view throws on malformed text, while reading presets from such text returns
    // empty slots.
    EXPECT_THROW(CameraSettingsExtension::FromJson(std::string("{")), JsonParseError);

    CameraPresetArray presets(3);
    presets[1] = std::make_shared<CameraSettings>(Vector3(1, 0, 0), 0, 0, 0);
    EXPECT_EQ(CameraSettingsExtension::ToJson(&presets), R"([null,{"Position":{"X":1.0}},null])");
    // Three presets are written as three entries but read back into ten slots, with the view still
    // at index 1.
    auto back = CameraSettingsExtension::FromJson(nullptr, *CameraSettingsExtension::ToJson(&presets));
    ASSERT_TRUE(back[1]);
    EXPECT_TRUE(back[1]->EqualsTo(*presets[1]));
}

TEST_F(SeatRecordsTest, CameraEqualityUsesTheVectorTolerance) {
    CameraSettings base(Vector3(1, 2, 3), 10, 20, 30);
    struct Case {
        CameraSettings Other;
        bool Equal;
    };
    // A difference of 0.0005 counts as equal and one of 0.002 does not, for the position as well
    // as for the angles.
    const Case cases[] = {
        {CameraSettings(Vector3(1.0005f, 2, 3), 10, 20, 30), true},
        {CameraSettings(Vector3(1.002f, 2, 3), 10, 20, 30), false},
        {CameraSettings(Vector3(1, 2, 3), 10.0005f, 20, 30), true},
        {CameraSettings(Vector3(1, 2, 3), 10, 20.002f, 30), false},
        {CameraSettings(Vector3(1, 2, 3), 10, 20, 30.002f), false},
    };
    for (const auto& c : cases) EXPECT_EQ(base.EqualsTo(c.Other), c.Equal);
    EXPECT_FALSE(base.EqualsTo(static_cast<const CameraSettings*>(nullptr)));
}

TEST(SeatColorTest, NextFreeColor) {
    using C = SeatColor;
    struct Case {
        std::vector<C> Busy;
        C Expected;
    };
    // Colours are offered in a fixed order whatever the order of the busy ones: with Blue and Red
    // taken, Yellow is next. A colour listed twice counts once, so two Blues and a Red still give
    // Yellow. With all eight taken the answer is Unknown.
    const Case cases[] = {
        {{}, C::Blue},
        {{C::Blue, C::Blue, C::Red}, C::Yellow},
        {{C::Red}, C::Blue},
        {{C::Blue, C::Red, C::Yellow, C::Green, C::White, C::Purple, C::Brown}, C::Black},
        {{C::Blue, C::Red, C::Yellow, C::Green, C::White, C::Purple, C::Brown, C::Black}, C::Unknown},
        {{C::Black, C::Brown, C::Purple, C::White, C::Green, C::Yellow, C::Red, C::Blue, C::Blue}, C::Unknown},
        // Unknown is not a colour: it is never offered, and seven real colours plus it still leave one free.
        {{C::Unknown, C::Blue, C::Red, C::Yellow, C::Green, C::White, C::Purple, C::Brown}, C::Unknown},
        {{C::Unknown, C::Blue}, C::Red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Busy.size()));
        EXPECT_EQ(SeatColorExtension::NextFreeColor(c.Busy), c.Expected);
    }
    EXPECT_EQ(SeatColorExtension::LastColor, SeatColor::Black);
    ASSERT_EQ(SeatColorExtension::AvailableColors.size(), 8u);
    EXPECT_EQ(SeatColorExtension::AvailableColors.front(), SeatColor::Blue);
    EXPECT_EQ(EnumName(SeatColor::Purple), "Purple");
}

TEST_F(SeatRecordsTest, TurnbasedDescriptionAndState) {
    auto info = Json()->To<TurnbasedInfo>(test::ReadFixture("records/turnbased.json"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Mode, TurnbasedMode::TurnByTurn);
    EXPECT_EQ(info->InitialStep, 1);
    ASSERT_EQ(info->Steps.size(), 2u);
    EXPECT_EQ(info->Steps[0]->TurnControlType, TurnControlType::Off);
    // A step with turn control off has no control record, so code that reads it has to test the
    // pointer first.
    EXPECT_FALSE(info->Steps[0]->TurnByTurnControl);
    ASSERT_TRUE(info->Steps[1]->TurnByTurnControl);
    EXPECT_TRUE(info->Steps[1]->TurnByTurnControl->Strict);
    EXPECT_EQ(info->Steps[1]->TurnByTurnControl->TurnsDirection, TurnDirection::Flexible);
    EXPECT_EQ(info->Steps[1]->TurnByTurnControl->FirstPlayer, TurnbasedFirstPlayer::Random);
    EXPECT_EQ(info->ToString(), "Mode: 'TurnByTurn', StepsCnt: '2', InitialStep: '1'");
    EXPECT_EQ(TurnbasedInfo{}.ToString(), "Mode: 'Unknown', StepsCnt: '0', InitialStep: '0'");

    auto state = Json()->To<TurnbasedStateInfo>(
        R"({"currentStepIdx":0,"currentPlayerColor":3,"currentPlayerModificationTime":"2024-02-29T23:59:58Z","onPauseTotalSeconds":12})");
    ASSERT_TRUE(state);
    // Step 0 is a real value, not an absent one: it is written again below, while the state read
    // from an empty object has no step and writes nothing.
    EXPECT_EQ(state->CurrentStepIdx, 0);
    EXPECT_EQ(state->CurrentPlayerColor, SeatColor::Yellow);
    // The text ends in Z, so it is compared with a UTC time; the date is a leap day.
    EXPECT_EQ(state->CurrentPlayerModificationTime, DateTime::FromUtc(2024, 2, 29, 23, 59, 58));
    EXPECT_EQ(state->OnPauseTotalSeconds, 12);
    EXPECT_EQ(Json()->From(*state),
              R"({"CurrentStepIdx":0,"CurrentPlayerColor":3,"CurrentPlayerModificationTime":"2024-02-29T23:59:58Z","OnPauseTotalSeconds":12})");
    auto empty = Json()->To<TurnbasedStateInfo>("{}");
    EXPECT_FALSE(empty->CurrentStepIdx.has_value());
    // An absent time reads as the zero time, which is left out again when written.
    EXPECT_TRUE(empty->CurrentPlayerModificationTime.IsZero());
    EXPECT_EQ(Json()->From(*empty), "{}");
}

}  // namespace
}  // namespace cv
