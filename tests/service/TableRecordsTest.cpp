/*
 * Checks how record types travel between JSON text and C++ values, and how DateTime reads and
 * prints ISO text. The fixture puts a converter into the process-wide Config. Its tests turn text
 * into a record with To, look at the fields, and compare what From writes character by character,
 * so member order and spelling count as much as values. A recurring question is which values are
 * left out when written and whether absent, empty and zero stay apart. The tests without the
 * fixture call static functions and need no converter.
 */
#include <gtest/gtest.h>

#include "model/Config.h"
#include "base/Errors.h"
#include "service/records/DateTime.h"
#include "service/records/ElementPropertyExtensions.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "service/records/TableRecords.h"
#include "service/records/UserRecords.h"
#include "support/Fixtures.h"

namespace cv {
namespace {

class TableRecordsTest : public ::testing::Test {
protected:
    // Has to run before Json() is used, because Json() only hands out what Config holds. Each test
    // gets a new converter, and the last one stays in Config when the test ends.
    void SetUp() override { Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>()); }
    std::shared_ptr<IJsonConverter> Json() { return Config::Instance().JsonConverter(); }
};

TEST_F(TableRecordsTest, TableSettingsDefaultsDenyAndKeepAnEmptyLanguageList) {
    auto settings = Json()->To<GameTableSettings>(R"({"userSkillType":200})");
    ASSERT_TRUE(settings);
    // One expectation covers four flags: if a single permission missing from the text were read as
    // true, the whole expression would be true.
    EXPECT_FALSE(settings->AllowInvitePlayers || settings->AllowManagePlayers || settings->AllowManageParty ||
                 settings->AllowManageTurnbased);
    EXPECT_EQ(settings->UserSkillType, UserSkillType::KnowRules);
    EXPECT_FALSE(settings->UseVoiceChat.has_value());
    EXPECT_TRUE(settings->LanguageIds.empty());
    // The false flags and the unset UseVoiceChat are dropped, but the empty list is still written
    // as "[]".
    EXPECT_EQ(Json()->From(*settings), R"({"UserSkillType":200,"LanguageIds":[]})");

    // Names match whatever their letter case, so "ALLOWMANAGEPLAYERS" fills AllowManagePlayers.
    // The text written back uses the declared spelling and a fixed order, with AllowManagePlayers
    // first although it came second here. UseVoiceChat is optional, so an explicit false is
    // written, while a plain false flag is not.
    auto camel = Json()->To<GameTableSettings>(R"({"allowManageParty":true,"ALLOWMANAGEPLAYERS":true,"useVoiceChat":false,"languageIds":[1,3]})");
    EXPECT_TRUE(camel->AllowManageParty);
    EXPECT_TRUE(camel->AllowManagePlayers);
    EXPECT_EQ(camel->UseVoiceChat, false);
    EXPECT_EQ(camel->LanguageIds, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Json()->From(*camel),
              R"({"AllowManagePlayers":true,"AllowManageParty":true,"UseVoiceChat":false,"LanguageIds":[1,3]})");

    const auto& demo = GameTableSettings::DemoSettings();
    EXPECT_TRUE(demo.AllowInvitePlayers && demo.AllowManagePlayers && demo.AllowManageParty && demo.AllowManageTurnbased);
    EXPECT_FALSE(demo.UseVoiceChat.has_value());
    // Equal addresses show that callers share one object instead of getting a copy per call.
    EXPECT_EQ(&demo, &GameTableSettings::DemoSettings());
}

TEST_F(TableRecordsTest, ScoresAndStatusesLeaveOutDefaults) {
    GamePartyScore score;
    score.UserId = 4;
    score.UserName = "Bo";
    score.Seat = SeatColor::Red;
    // Score and Place were never set, so they are 0 and left out; the enum is written as its
    // number, here 2 for Red. Reading the text back restores the zeros from the member defaults.
    EXPECT_EQ(Json()->From(score), R"({"UserId":4,"UserName":"Bo","Seat":2})");
    auto back = Json()->To<GamePartyScore>(Json()->From(score));
    EXPECT_EQ(back->Score, 0);
    EXPECT_EQ(back->Place, 0);
    EXPECT_EQ(back->Seat, SeatColor::Red);

    // Idx appears because -1 differs from the default 0, while the Unknown type and the empty text
    // are omitted.
    EXPECT_EQ(Json()->From(TextStatus(TextStatusType::Unknown, -1, "")), R"({"Idx":-1})");
    EXPECT_EQ(Json()->From(TextStatus(TextStatusType::System, 2, "text_status_system_3")),
              R"({"Type":10,"Idx":2,"Text":"text_status_system_3"})");

    ElementPartyState change;
    change.GameSetupElementId = 9;
    change.Property = ElementProperty::Position;
    // Value is a string that happens to hold JSON. The converter therefore escapes its quotes and
    // doesn't nest it as an object.
    change.Value = R"({"X":1})";
    EXPECT_EQ(Json()->From(std::vector<ElementPartyState>{change}),
              R"([{"GameSetupElementId":9,"Property":1,"Value":"{\"X\":1}"}])");
}

TEST(ElementPartyStateTest, DefaultValueOfAChangedProperty) {
    // The cast gives the null pointer a type for the call. A missing state counts as having the
    // default value.
    EXPECT_TRUE(ElementPropertyExtensions::IsDefaultValue(static_cast<const ElementPartyState*>(nullptr)));
    struct Case {
        ElementProperty Property;
        std::string Value;
        bool Expected;
    };
    // The answer depends on the property and on its text: "False" is a default for Locked, "null"
    // for Seat and an empty string for Position. A Position spelled out with three zeros is not a
    // default.
    const Case cases[] = {
        {ElementProperty::Locked, "False", true},
        {ElementProperty::Locked, "true", false},
        {ElementProperty::Seat, "null", true},
        {ElementProperty::Seat, "2", false},
        {ElementProperty::Position, "", true},
        {ElementProperty::Position, R"({"X":0,"Y":0,"Z":0})", false},
    };
    for (const auto& c : cases) {
        ElementPartyState state;
        state.GameSetupElementId = 1;
        state.Property = c.Property;
        state.Value = c.Value;
        EXPECT_EQ(ElementPropertyExtensions::IsDefaultValue(&state), c.Expected) << c.Value;
    }
}

TEST_F(TableRecordsTest, RulesAndSetupStatesRead) {
    auto rules = Json()->To<GameRulesInfo>(
        R"({"rules":[{"name":"Basic","language":"en","pages":[{"url":"https://cdn.example/p1.png","number":1}]}]})");
    // Both the record and its optional list must be there before the lines below dereference them,
    // so this is an ASSERT that ends the test.
    ASSERT_TRUE(rules && rules->Rules);
    ASSERT_EQ(rules->Rules->size(), 1u);
    EXPECT_EQ((*rules->Rules)[0].Pages.at(0).Number, 1);
    // Without a "rules" member the list stays absent; it doesn't become an empty one.
    EXPECT_FALSE(Json()->To<GameRulesInfo>("{}")->Rules.has_value());

    auto state = Json()->To<ElementSetupState>(R"({"gameSetupElementId":3,"elementId":1001,"properties":"{\"Position\":{}}"})");
    EXPECT_EQ(state->GameSetupElementId, 3);
    EXPECT_EQ(state->ElementId, 1001);
    // One level of escaping is removed and the result remains text; the inner JSON is not parsed
    // into a record.
    EXPECT_EQ(state->Properties, R"({"Position":{}})");

    // A value of the wrong kind fails the whole read and doesn't fall back to the default: a word
    // for a number, a string for a list, and 1.5 for an integer.
    EXPECT_THROW(Json()->To<GamePartyScore>(R"({"Score":"many"})"), JsonParseError);
    EXPECT_THROW(Json()->To<GameTableSettings>(R"({"LanguageIds":"en"})"), JsonParseError);
    EXPECT_THROW(Json()->To<TextStatus>(R"({"Idx":1.5})"), JsonParseError);
}

TEST_F(TableRecordsTest, UserInfoReadFromAReply) {
    auto user = Json()->To<Services::UserInfo>(test::ReadFixture("records/user.json"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Id, 77);
    EXPECT_EQ(user->Status, UserStatus::Activated);
    // A tick is 100 nanoseconds, so 5'000'000 ticks are the half second that FromUtc's whole
    // seconds can't express: 06:07:08.5.
    EXPECT_EQ(user->CreationDate.Ticks, DateTime::FromUtc(2023, 4, 5, 6, 7, 8).Ticks + 5'000'000);
    EXPECT_FALSE(user->LastActivityDate.has_value());
    EXPECT_EQ(user->Logins.at(LoginProvider::Google), "g-77");
    EXPECT_EQ(user->Logins.at(LoginProvider::Steam), "s-77");
    EXPECT_EQ(user->AvatarUri(), "https://cdn.example/a.png");
    EXPECT_DOUBLE_EQ(user->PlayedTimeHours, 12.5);
    ASSERT_TRUE(user->City);
    EXPECT_EQ(user->City->CityName, "Berlin");
    EXPECT_EQ(user->City->Order, 0);  // present as 0, not absent

    auto bare = Json()->To<Services::UserInfo>(R"({"Id":5,"LastActivityDate":"2024-01-01T00:00:00Z"})");
    EXPECT_FALSE(bare->Properties);
    // AvatarUri copes with absent Properties by returning an empty string.
    EXPECT_EQ(bare->AvatarUri(), "");
    ASSERT_TRUE(bare->LastActivityDate.has_value());
    EXPECT_EQ(*bare->LastActivityDate, DateTime::FromUtc(2024, 1, 1));
    EXPECT_EQ(Json()->From(*bare), R"({"Id":5,"LastActivityDate":"2024-01-01T00:00:00Z"})");

    // Three ways to fail: a number where date text belongs, text that isn't a date, and a login
    // key that names no LoginProvider.
    EXPECT_THROW(Json()->To<Services::UserInfo>(R"({"CreationDate":12})"), JsonParseError);
    EXPECT_THROW(Json()->To<Services::UserInfo>(R"({"CreationDate":"yesterday"})"), JsonParseError);
    EXPECT_THROW(Json()->To<Services::UserInfo>(R"({"Logins":{"Myspace":"x"}})"), JsonParseError);

    Services::UserInfoEdit edit;
    edit.UserId = 5;
    // LocationId is optional, so a 0 that was set is written, whereas the unset AvatarResourceId
    // is not.
    edit.LocationId = 0;
    // A fresh profile form sends no language list; an empty one is sent as "[]".
    EXPECT_EQ(Json()->From(edit), R"({"UserId":5,"LocationId":0})");
    // Each text must survive reading and writing unchanged. An empty list stays "[]" and an absent
    // one stays absent, unlike LanguageIds in the table settings, which is written even when
    // nothing was read.
    for (const char* text : {R"({"LanguagesSharedIds":[]})", R"({"LanguagesSharedIds":["en"]})", "{}"})
        EXPECT_EQ(Json()->From(*Json()->To<Services::UserInfoEdit>(text)), text);
    for (const char* text : {R"({"Roles":[],"LanguageSharedIds":[]})", R"({"Roles":["admin"]})", "{}"})
        EXPECT_EQ(Json()->From(*Json()->To<Services::UserInfo>(text)), text);
    auto editBack = Json()->To<Services::UserInfoEdit>(R"({"userId":5})");
    EXPECT_FALSE(editBack->LocationId.has_value());
    EXPECT_FALSE(editBack->AvatarResourceId.has_value());

    auto room = Json()->To<Client::RoomInfo>(R"({"id":"r1","name":"Table","status":20})");
    EXPECT_EQ(room->Id(), "r1");
    EXPECT_EQ(room->Name(), "Table");
    EXPECT_EQ(room->Status(), RoomStatus::Frozen);
    EXPECT_EQ(Json()->From(*room), R"({"Id":"r1","Name":"Table","Status":20})");
}

TEST(DateTimeTest, IsoTextRoundTrips) {
    struct Case {
        const char* Text;
        const char* Written;
    };
    // Trailing zeros of the fraction are dropped (.120 becomes .12), and up to seven digits are
    // kept. An offset is converted to UTC, so 08:07:08+02:00 becomes 06:07:08Z. Text without a
    // zone is written without one, and a bare date gains midnight.
    const Case cases[] = {
        {"2024-02-29T23:59:58Z", "2024-02-29T23:59:58Z"},
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {"2023-04-05T06:07:08.1234567Z", "2023-04-05T06:07:08.1234567Z"},
        {"2023-04-05T06:07:08.120", "2023-04-05T06:07:08.12"},
        {"2023-04-05T08:07:08+02:00", "2023-04-05T06:07:08Z"},
        {"2023-04-05", "2023-04-05T00:00:00"},
        {"9999-12-31T23:59:59Z", "9999-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::Parse(c.Text).ToIsoString(), c.Written) << c.Text;
    // Rejected are empty text, month 13, 30 February, hour 24, characters after the Z, a date
    // without dashes and a dot with no digits behind it.
    for (const char* bad : {"", "2023-13-01", "2023-02-30T00:00:00", "2023-04-05T24:00:00", "2023-04-05T06:07:08Zx",
                            "20230405", "2023-04-05T06:07:08."})
        EXPECT_THROW(DateTime::Parse(bad), JsonParseError) << bad;
    // Ticks count from 0001-01-01: 719,162 days up to 1970 times 864,000,000,000 ticks a day.
    EXPECT_EQ(DateTime::FromUtc(1970, 1, 1).Ticks, 621'355'968'000'000'000);
}

}  // namespace
}  // namespace cv
