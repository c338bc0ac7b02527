/*
 * Checks the JSON converter, enum parsing and the preferences provider, each on its own. The
 * converter writes a record without its default values and reads member names in any case. The
 * enum parser is strict about spelling, and the provider handles texts only, passing them to a
 * store that may refuse them.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>

#include "base/Errors.h"
#include "core/ParserUtils.h"
#include "core/settings/PreferencesSettingsProvider.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "service/records/ManifestEnums.h"

namespace cv {
namespace {

// Each member starts at its type's empty value, so a fresh object is one the converter can leave
// out entirely.
struct Zeroed {
    int32_t Count = 0;
    float Ratio = 0;
    bool Flag = false;
    std::string Text;
    std::optional<int32_t> Maybe;
    std::map<GameElementType, int32_t> ByType;
    CV_JSON_MEMBERS();
};

}  // namespace

// The names listed here are the keys that appear in the JSON.
CV_JSON_RECORD(Zeroed, Count, Ratio, Flag, Text, Maybe, ByType)

namespace {

TEST(JsonServiceTest, DefaultsAreLeftOutAndBareValuesAreWritten) {
    JsonConverterService json;
    EXPECT_EQ("{}", json.From(Zeroed{}));
    // A default is left out only as a member of a record. On its own it is still written, as there
    // would be no text otherwise.
    EXPECT_EQ("0", json.From(0));
    EXPECT_EQ("null", json.From(std::optional<int32_t>()));
    Zeroed keyed;
    keyed.ByType = {{GameElementType::Decks, 1}};
    EXPECT_EQ(R"({"ByType":{"Decks":1}})", json.From(keyed));
    // Member names match whatever their case. The enum key inside the map is spelled exactly.
    auto read = json.To<Zeroed>(R"({"cOUNT":4,"bytype":{"Decks":2}})");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(4, read->Count);
    EXPECT_EQ(2, read->ByType.at(GameElementType::Decks));
}

TEST(ParserUtilsTest, OnlyTheExactMemberNameParses) {
    EXPECT_EQ(GameElementType::Decks, ParserUtils::ParseEnum<GameElementType>("Decks"));
    // Wrong case, a number, an empty text and a leading space: there is no trimming and no numeric
    // form.
    for (const char* text : {"decks", "DECKS", "50", "", " Decks"}) {
        try {
            ParserUtils::ParseEnum<GameElementType>(text);
            // Reached only if nothing was thrown.
            ADD_FAILURE() << text;
        } catch (const ArgumentException& error) {
            EXPECT_EQ(std::string("Undefined GameElementType: \"") + text + "\"", error.what());
        }
        // Starts from a real value to show that a failed TryParseEnum overwrites it with 0 instead
        // of leaving it alone.
        GameElementType result = GameElementType::Decks;
        EXPECT_FALSE(ParserUtils::TryParseEnum<GameElementType>(std::string_view(text), result)) << text;
        EXPECT_EQ(static_cast<GameElementType>(0), result);
    }
    GameElementType result{};
    EXPECT_FALSE(ParserUtils::TryParseEnum<GameElementType>(std::nullopt, result));
    EXPECT_TRUE(ParserUtils::TryParseEnum<GameElementType>(std::string_view("Decks"), result));
    EXPECT_EQ(GameElementType::Decks, result);
}

// A store that may be full.
class MemoryStore : public IPreferenceStore {
public:
    bool Full = false;
    std::map<std::string, std::string> Entries;
    bool HasKey(const std::string& key) const override { return Entries.count(key) > 0; }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = Entries.find(key);
        return it == Entries.end() ? fallback : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override {
        // Throws before the map is touched, so the old entry stays.
        if (Full) throw std::runtime_error("store full");
        Entries[key] = value;
    }
    void DeleteKey(const std::string& key) override { Entries.erase(key); }
};

TEST(PreferencesSettingsProviderTest, StoresTextsOnly) {
    auto store = std::make_shared<MemoryStore>();
    PreferencesSettingsProvider prefs(store);
    EXPECT_EQ("", prefs.Get<std::string>("AppLanguage"));
    prefs.Set<std::string>("AppLanguage", "English");
    EXPECT_EQ("English", prefs.Get<std::string>("AppLanguage"));
    store->Full = true;
    // The provider swallows the store's failure. The caller gets no sign of it, and the next Get
    // still returns English.
    EXPECT_NO_THROW(prefs.Set<std::string>("AppLanguage", "German"));
    EXPECT_EQ("English", prefs.Get<std::string>("AppLanguage"));
    try {
        prefs.Get<int32_t>("Volume");
        ADD_FAILURE();
    } catch (const NotImplementedException& error) {
        // The message names the C++ type that was asked for. Types other than text are refused
        // rather than converted, as the Set below shows for int.
        EXPECT_EQ(std::string("Get not implemented for int"), error.what());
    }
    EXPECT_THROW(prefs.Set<int32_t>("Volume", 3), NotImplementedException);
}

}  // namespace
}  // namespace cv
