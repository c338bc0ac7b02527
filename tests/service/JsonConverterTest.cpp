#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include <cstring>
#include <random>

#include <nlohmann/json.hpp>

#include "base/Errors.h"
#include "service/records/ElementDescriptionRecords.h"
#include "service/connection/GeoCoordinate.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "service/records/ManifestEnums.h"
#include "service/records/Vector3.h"

namespace cv {
namespace {

// A record that shows every rule of the converter.
struct Sample {
    int32_t Count = 0;
    float Ratio = 0;
    bool Flag = false;
    std::string Text;
    GameElementType Type = GameElementType::Any;
    Vector3 Position;
    std::shared_ptr<Vector3> Optional;
    std::optional<int32_t> MaybeZero;
    std::vector<int32_t> List;
    std::optional<std::vector<int32_t>> KeptList;
    std::map<GameElementType, int32_t> ByType;
    std::vector<uint8_t> Bytes;
    int32_t Preset = 5;  // a constructor default that a missing key keeps
    CV_JSON_MEMBERS();
};

struct Derived : Sample {
    int64_t Extra = 0;
    CV_JSON_MEMBERS();
};

}  // namespace

CV_JSON_RECORD(Sample, Count, Ratio, Flag, Text, Type, Position, Optional, MaybeZero, List, KeptList, ByType, Bytes, Preset)
CV_JSON_RECORD_DERIVED(Derived, Sample, Extra)

namespace {

class JsonConverterTest : public ::testing::Test {
protected:
    JsonConverterService converter;
};

TEST_F(JsonConverterTest, WritingCases) {
    struct Case {
        std::function<void(Sample&)> change;
        std::string expected;
    };
    // An empty plain list is written as "[]": the service tells "none" from "not sent".
    std::vector<Case> cases = {
        {[](Sample&) {}, R"({"Position":{},"List":[],"Preset":5})"},
        {[](Sample& s) { s.Count = 3; s.Flag = true; s.Text = "a\"b"; }, R"({"Count":3,"Flag":true,"Text":"a\"b","Position":{},"List":[],"Preset":5})"},
        {[](Sample& s) { s.Ratio = 0.001f; }, R"({"Ratio":0.001,"Position":{},"List":[],"Preset":5})"},
        {[](Sample& s) { s.Ratio = 1.1f; s.Position = {0.1f, -2.5f, 1e-7f}; }, R"({"Ratio":1.1,"Position":{"X":0.1,"Y":-2.5,"Z":1e-07},"List":[],"Preset":5})"},
        {[](Sample& s) { s.Type = GameElementType::Decks; }, R"({"Type":50,"Position":{},"List":[],"Preset":5})"},
        {[](Sample& s) { s.Optional = std::make_shared<Vector3>(); }, R"({"Position":{},"Optional":{},"List":[],"Preset":5})"},
        {[](Sample& s) { s.MaybeZero = 0; }, R"({"Position":{},"MaybeZero":0,"List":[],"Preset":5})"},
        {[](Sample& s) { s.KeptList = std::vector<int32_t>{}; }, R"({"Position":{},"List":[],"KeptList":[],"Preset":5})"},
        {[](Sample& s) { s.List = {1, 2}; }, R"({"Position":{},"List":[1,2],"Preset":5})"},
        {[](Sample& s) { s.ByType = {{GameElementType::Cards, 2}}; }, R"({"Position":{},"List":[],"ByType":{"Cards":2},"Preset":5})"},
        {[](Sample& s) { s.Bytes = {1, 2, 3, 4}; }, R"({"Position":{},"List":[],"Bytes":"AQIDBA==","Preset":5})"},
        {[](Sample& s) { s.Preset = 0; }, R"({"Position":{},"List":[]})"},
    };
    for (const auto& c : cases) {
        Sample s;
        c.change(s);
        EXPECT_EQ(c.expected, converter.From(s));
    }
    Derived d;
    d.Extra = 9;
    d.Count = 1;
    EXPECT_EQ(R"({"Count":1,"Position":{},"List":[],"Preset":5,"Extra":9})", converter.From(d));
}

TEST_F(JsonConverterTest, ReadingCases) {
    auto s = converter.To<Sample>(
        R"({"count":7,"RATIO":0.5,"flag":true,"text":"hi","type":"decks","position":{"x":1,"Y":2},"unknown":{"a":[1]},)"
        R"("maybezero":null,"list":[3],"bytype":{"Tiles":4,"50":1},"bytes":"AQI="})");
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(7, s->Count);
    EXPECT_FLOAT_EQ(0.5f, s->Ratio);
    EXPECT_TRUE(s->Flag);
    EXPECT_EQ("hi", s->Text);
    EXPECT_EQ(GameElementType::Decks, s->Type);
    EXPECT_EQ(Vector3(1, 2, 0), s->Position);
    EXPECT_FALSE(s->MaybeZero.has_value());
    EXPECT_EQ(std::vector<int32_t>{3}, s->List);
    EXPECT_EQ(4, s->ByType.at(GameElementType::Tiles));
    EXPECT_EQ(1, s->ByType.at(GameElementType::Decks));
    EXPECT_EQ((std::vector<uint8_t>{1, 2}), s->Bytes);
    EXPECT_EQ(5, s->Preset);  // missing key keeps the constructor's value

    // An enum value that is not a member reads as its number.
    EXPECT_EQ(7, static_cast<int>(converter.To<Sample>(R"({"Type":7})")->Type));
    // A null nested record stays null; a nested record read in place.
    EXPECT_EQ(nullptr, converter.To<Sample>(R"({"Optional":null})")->Optional);
    EXPECT_EQ(Vector3(0, 0, 3), *converter.To<Sample>(R"({"optional":{"z":3}})")->Optional);
    auto derived = converter.To<Derived>(R"({"extra":12,"count":2})");
    EXPECT_EQ(12, derived->Extra);
    EXPECT_EQ(2, derived->Count);
}

// The reader builds its trees itself (objects made whole, not grown member by member): each
// must equal the library's own tree of the same text, key order and duplicate keys included.
TEST_F(JsonConverterTest, ParsedTreesEqualTheLibrarysOwn) {
    for (const char* text :
         {R"({"b":1,"a":{"z":[1,{"y":null,"x":[[],{}]}],"w":"t\u00e9xt\n"},"c":[true,false,-0.5,1e300,18446744073709551615,-9]})",
          R"([{"k":1,"k":2,"j":3,"k":{"n":[4]}},[],{},"",0])", R"({"Elements":[{"Id":1,"Properties":"{\"DeckId\":3}"}],"Last":{}})",
          "[[[[[[1]]]]],[[[[2]]]]]", " 7 ", "\"text\""}) {
        JsonValue built;
        ASSERT_TRUE(json::ParseText(text, built, "")) << text;
        EXPECT_EQ(JsonValue::parse(text).dump(), built.dump()) << text;
    }
    // Large objects find their repeated keys through an index: the same first place and last
    // value, keys of another case kept apart, nested large objects too.
    std::string large = "{";
    for (int i = 0; i < 300; ++i) large += "\"k" + std::to_string(i % 200) + "\":" + std::to_string(i) + ",";
    large += "\"K7\":\"case\",\"inner\":" + large + "\"k0\":[]},\"k199\":null}";
    JsonValue built;
    ASSERT_TRUE(json::ParseText(large, built, ""));
    EXPECT_EQ(JsonValue::parse(large).dump(), built.dump());
    EXPECT_EQ(202u, built.size());  // k0 to k199, K7, inner
}

// A record reads its members from an object of many keys as from one of a few: matched
// without regard to case, in the object's order.
TEST_F(JsonConverterTest, ARecordReadsALargeObjectAsASmallOne) {
    std::string unknown;
    for (int i = 0; i < 500; ++i) unknown += "\"key" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    for (const std::string members : {R"("x":1,"y":2,"z":3)", R"("X":1,"x":4,"Z":5)", R"("z":1,"y":null,"Z":2,"z":3)"}) {
        const auto small = converter.To<Vector3>("{" + members + "}");
        const auto large = converter.To<Vector3>("{" + unknown + members + "}");
        ASSERT_NE(nullptr, large) << members;
        EXPECT_EQ(*small, *large) << members;
    }
}

TEST_F(JsonConverterTest, NullTexts) {
    for (const char* text : {"", "   ", "\n\t", "null", " null "}) EXPECT_EQ(nullptr, converter.To<Sample>(text)) << text;
}

TEST_F(JsonConverterTest, MalformedTextAndWrongTypesRaiseTheParseError) {
    for (const char* text : {"{", "{\"Count\":}", "[1,2", "nope", "{\"Count\":1}}", R"({"Count":"abc"})",
                             R"({"Count":1.5})", R"({"Count":{}})", R"({"Count":99999999999})", R"({"Flag":3})",
                             R"({"Text":[1]})", R"({"Position":5})", R"({"List":{"a":1}})", R"({"List":["x"]})",
                             R"({"Type":"NoSuchMember"})", R"({"ByType":{"Nope":1}})", R"({"Bytes":"@@"})", "[]", "5"}) {
        EXPECT_THROW(converter.To<Sample>(text), JsonParseError) << text;
    }
}

TEST_F(JsonConverterTest, ListsOfRecordsAndDescriptionRecords) {
    auto list = converter.To<std::vector<AtlasInfo>>(
        R"([{"height":2,"width":4,"resource":{"id":"r1","type":10},"sprites":[{"x":1,"y":2,"height":3,"width":4}]}])");
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(1u, list->size());
    EXPECT_EQ("r1", (*list)[0].Resource->Id);
    EXPECT_EQ(ResourceType::Bundled, (*list)[0].Resource->Type);
    EXPECT_EQ(4, (*list)[0].Sprites[0].Width);
    EXPECT_EQ(R"([{"Height":2,"Width":4,"Resource":{"Id":"r1","Type":10},"Sprites":[{"X":1,"Y":2,"Height":3,"Width":4}]}])",
              converter.From(*list));

    // Members left out read as zero, false or none.
    auto glow = converter.To<MaterialInfo>(R"({"color":"#ff0000"})");
    EXPECT_EQ(MaterialType::Plastic, glow->Material);
    EXPECT_EQ(nullptr, glow->Glow);
    auto pilot = converter.To<PilotElement>(R"({"id":3})");
    EXPECT_FALSE(pilot->LockedBy.has_value());
    EXPECT_EQ(R"({"Id":3,"LockedBy":0})", converter.From(*converter.To<PilotElement>(R"({"id":3,"lockedBy":0})")));
}

TEST_F(JsonConverterTest, Colors) {
    struct Case {
        std::string text;
        std::optional<ColorRgba> expected;
    };
    std::vector<Case> cases = {
        {"", ColorRgba{255, 255, 255, 255}},
        {"#ff8000", ColorRgba{255, 128, 0, 255}},
        {"0x11223344", ColorRgba{0x11, 0x22, 0x33, 0x44}},
        {"11223380", ColorRgba{0x11, 0x22, 0x33, 0x80}},
        {"#12345", std::nullopt},
        {"zz0000", std::nullopt},
    };
    for (const auto& c : cases) {
        auto parsed = ColorRgba::Parse(c.text);
        ASSERT_EQ(c.expected.has_value(), parsed.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(c.expected->R, parsed->R);
            EXPECT_EQ(c.expected->G, parsed->G);
            EXPECT_EQ(c.expected->B, parsed->B);
            EXPECT_EQ(c.expected->A, parsed->A) << c.text;
        }
    }
}

TEST_F(JsonConverterTest, NumbersThatDoNotFitTheirMemberAreParseErrorsNamingIt) {
    struct Case {
        std::string text;
        std::string member;
    };
    std::vector<Case> cases = {
        {R"({"Ratio":1e300})", "Ratio"},          // beyond float
        {R"({"Ratio":-1e39})", "Ratio"},
        {R"({"Ratio":1e400})", ""},               // beyond double: the parser refuses it
        {R"({"Ratio":"NaN"})", "Ratio"},
        {R"({"Ratio":"Infinity"})", "Ratio"},
        {R"({"Ratio":"-inf"})", "Ratio"},
        {R"({"Extra":9223372036854775808})", "Extra"},     // 2^63 as an integer
        {R"({"Extra":9223372036854775808.0})", "Extra"},   // 2^63 as a float: once the smallest int64
        {R"({"Extra":-9.3e18})", "Extra"},
        {R"({"Extra":1e300})", "Extra"},
        {R"({"Count":2147483648.0})", "Count"},
        {R"({"Count":"2147483648"})", "Count"},
        {R"({"List":[1,4e9]})", "List"},
    };
    for (const auto& c : cases) {
        try {
            converter.To<Derived>(c.text);
            ADD_FAILURE() << "read without error: " << c.text;
        } catch (const JsonParseError& error) {
            if (!c.member.empty()) {
                EXPECT_NE(std::string::npos, std::string(error.what()).find("'" + c.member + "'")) << error.what();
            }
        }
    }
    // The edges themselves fit.
    auto edges = converter.To<Derived>(R"({"Extra":-9223372036854775808.0,"Count":-2147483648.0,"Ratio":3.4e38})");
    EXPECT_EQ(std::numeric_limits<int64_t>::min(), edges->Extra);
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), edges->Count);
    EXPECT_FLOAT_EQ(3.4e38f, edges->Ratio);
}

TEST_F(JsonConverterTest, DeepNestingIsRefusedAndErrorsQuoteOnlyAPrefix) {
    auto nested = [](int depth, const std::string& inner) {
        return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
    };
    // 200 KB of brackets, as a member of the wrong type and as a key nobody reads.
    for (const std::string& text : {R"({"Count":)" + nested(100000, "") + "}", R"({"Unknown":)" + nested(100000, "") + "}",
                                    nested(100000, "")}) {
        EXPECT_THROW(converter.To<Sample>(text), JsonParseError);
    }
    // The limit counts the record's own object; brackets inside texts do not count.
    EXPECT_NO_THROW(converter.To<Sample>(R"({"Unknown":)" + nested(json::MaxDepth - 1, "") + "}"));
    EXPECT_THROW(converter.To<Sample>(R"({"Unknown":)" + nested(json::MaxDepth, "") + "}"), JsonParseError);
    EXPECT_EQ(std::string(1000, '['), converter.To<Sample>(R"({"Text":")" + std::string(1000, '[') + R"("})")->Text);

    std::string longList = "[" + std::string(200000, '1') + "," + std::string(200000, '2') + "]";
    std::string longText = std::string(200000, 'x');
    for (const std::string& text : {R"({"Text":)" + longList + "}", R"({"Count":")" + longText + R"("})",
                                    R"({"Text":")" + longText, R"({"ByType":{")" + longText + R"(":1}})"}) {
        try {
            converter.To<Sample>(text);
            ADD_FAILURE() << "read without error";
        } catch (const JsonParseError& error) {
            EXPECT_LT(std::string(error.what()).size(), 300u) << std::string(error.what()).substr(0, 300);
        }
    }
}

TEST_F(JsonConverterTest, TextThatIsNotUtf8IsAWriteErrorOfTheJsonFamily) {
    for (const char* text : {"\xff", "a\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "cut \xe2\x82", "\x80"}) {
        Sample s;
        s.Text = text;
        EXPECT_THROW(converter.From(s), JsonWriteError) << text;
        EXPECT_THROW(converter.From(std::map<std::string, int32_t>{{text, 1}}), JsonError) << text;
    }
    Sample fine;
    fine.Text = "\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e \x7f";
    EXPECT_EQ(fine.Text, converter.To<Sample>(converter.From(fine))->Text);
}

// How floats were written before the writer laid out their digits itself: the float's
// shortest digits read back as a double, and that double dumped by the JSON library.
double FloatAsShortestDouble(float value) {
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = value;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

// Reads a written float back as a float, straight from its text.
float ReadFloat(const std::string& text) {
    float value = std::numeric_limits<float>::quiet_NaN();
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The bytes are the earlier ones, except where the library's digits of the double were not
// the shortest (its digit routine misses the shortest text for about one float in 150): the
// text is then the shorter one, which reads back to the same float.
TEST_F(JsonConverterTest, FloatsAreWrittenAsTheirShortestTextInTheLibraryLayout) {
    const float denormal = std::numeric_limits<float>::denorm_min();
    struct Case {
        float value;
        std::string text;
        std::string before = {};  // the earlier text where it differs
    };
    const std::vector<Case> cases = {
        {0.001f, "0.001"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {3.0f, "3.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {123456.79f, "123456.79"},
        {1e14f, "100000000000000.0"},
        {1e15f, "1e+15"},
        {1.5e16f, "1.5e+16"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {1e-5f, "1e-05"},
        {1.5e-5f, "1.5e-05"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {denormal, "1e-45"},
        {-denormal * 3, "-4e-45"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
        {2432180992.0f, "2432180992.0"},
        {0.000101297155f, "0.000101297155", "0.00010129715500000001"},
        {1.0449175e20f, "1.0449175e+20", "1.0449175000000001e+20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string written;
        JsonWriter(written).Float(c.value);
        EXPECT_EQ(written, c.text);
        std::string before;
        JsonWriter(before).Double(std::isfinite(c.value) ? FloatAsShortestDouble(c.value) : c.value);
        EXPECT_EQ(before, c.before.empty() ? c.text : c.before);
        if (std::isfinite(c.value)) {
            EXPECT_EQ(ReadFloat(written), c.value);
        }
    }
}

// The writer gives the bytes the JSON library's own dump gives for any text, and for any float
// the earlier bytes or, where those were longer than they needed to be, a shorter text of the
// same float.
TEST_F(JsonConverterTest, WrittenBytesMatchTheLibraryDump) {
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> bits;
    const std::vector<std::string> pieces = {"a", "\"", "\\", "\n", "\t", "\x01", "\x1f", "/", "\xc3\xa9", "\xe2\x82\xac",
                                             "\xf0\x9d\x84\x9e", "\x7f", "\b", "\f", "\r"};
    int shorter = 0;
    for (int i = 0; i < 2000; ++i) {
        uint32_t raw = bits(random);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        if (!std::isfinite(value)) continue;
        std::string text;
        for (int k = 0; k < 6; ++k) text += pieces[bits(random) % pieces.size()];
        nlohmann::ordered_json tree;
        tree["Text"] = text;
        std::string written;
        JsonWriter out(written);
        out.BeginObject();
        out.Key("Text");
        json::Write(out, text);
        out.EndObject();
        ASSERT_EQ(tree.dump(), written) << raw;

        for (float f : {value, static_cast<float>(i) / 7.0f}) {
            std::string number;
            JsonWriter numberOut(number);
            json::Write(numberOut, f);
            std::string earlier = nlohmann::json(FloatAsShortestDouble(f)).dump();
            ASSERT_EQ(ReadFloat(number), f) << raw;
            if (number == earlier) continue;
            ASSERT_LT(number.size(), earlier.size()) << raw;
            ++shorter;
        }
    }
    EXPECT_LT(shorter, 100);
}

TEST_F(JsonConverterTest, GeoCoordinateKeepsExactDecimals) {
    auto geo = converter.To<GeoCoordinate>(R"({"latitude":52.520008,"Longitude":"13.404954000000000000001","altitude":0})");
    EXPECT_EQ("52.520008", geo->Latitude.ToString());
    EXPECT_EQ("13.404954000000000000001", geo->Longitude.ToString());
    EXPECT_TRUE(geo->Altitude.IsZero());
    EXPECT_THROW(converter.To<GeoCoordinate>(R"({"latitude":"north"})"), JsonParseError);
    EXPECT_EQ("-0.5", Decimal::Parse("-5e-1")->ToString());
    EXPECT_EQ("1200", Decimal::Parse("12E2")->ToString());
    EXPECT_FALSE(Decimal::Parse("1.2.3").has_value());
}

}  // namespace
}  // namespace cv
