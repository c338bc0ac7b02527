// The reader takes exactly one JSON document with only JSON's whitespace around it, and every
// finite float the writer writes reads back to itself.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"

namespace cv {
namespace {

struct OneFloat {
    float Value = 0;
    CV_JSON_MEMBERS();
};

}  // namespace

CV_JSON_RECORD(OneFloat, Value)

namespace {

using namespace std::string_view_literals;

bool Parses(std::string_view text) {
    JsonValue value;
    return json::ParseText(text, value, "");
}

// Texts that RFC 8259 does not allow, by the kinds of the public conformance suites'
// must-reject files: each is a parse error, never a value and never a null.
TEST(JsonDocumentTest, TextsThatAreNoJsonDocumentAreParseErrors) {
    const std::string deep(100000, '[');
    std::string openObjects;
    for (int i = 0; i < 5000; ++i) openObjects += "[{\"\":";
    const std::vector<std::string_view> texts = {
        // arrays
        "[1 true]", "[a\xE5]", "[\"\": 1]", "[\"\"],", "[,1]", "[1,,2]", "[\"x\",,]", "[\"x\"]]", "[\"\",]",
        "[\"x\"", "[x", "[3[4]]", "[\xFF]", "[1:2]", "[,]", "[-]", "[   , \"\"]", "[\"a\",\n4\n,1,", "[1,]",
        "[1,,]", "[\"\va\"\f]", "[*]", "[\"\"", "[1,", "[1,\n1\n,1", "[{}", "[fals]", "[nul]", "[tru]",
        // numbers
        "[++1234]", "[+1]", "[+Inf]", "[-01]", "[-1.0.]", "[-2.]", "[-NaN]", "[.-1]", "[.2e-3]", "[0.1.2]",
        "[0.3e+]", "[0.3e]", "[0.e1]", "[0E+]", "[0E]", "[0e+]", "[0e]", "[1.0e+]", "[1.0e-]", "[1.0e]",
        "[1 000.0]", "[1eE2]", "[2.e+3]", "[2.e-3]", "[2.e3]", "[9.e+]", "[Inf]", "[NaN]", "[\xEF\xBC\x91]",
        "[1+2]", "[0x1]", "[0x42]", "[Infinity]", "[0e+-1]", "[-123.123foo]", "[123\xE5]", "[1e1\xE5]",
        "[0\xE5]", "[-Infinity]", "[-foo]", "[- 1]", "[-012]", "[-.123]", "[-1x]", "[1ea]", "[1e\xE5]", "[1.]",
        "[.123]", "[1.2a-3]", "[1.8011670033376514H-308]", "[012]", "123\0"sv,
        // objects
        "[\"x\", truth]", "{[: \"x\"}", "{\"x\", null}", "{\"x\"::\"b\"}", "{\xF0\x9F\x87\xA8\xF0\x9F\x87\xAD}",
        "{\"a\":\"a\" 123}", "{key: 'value'}", "{\"\xB9\":\"0\",}", "{\"a\" b}", "{:\"b\"}", "{\"a\" \"b\"}",
        "{\"a\":", "{\"a\"", "{1:1}", "{9999E9999:1}", "{null:null,null:null}", "{\"id\":0,,,,,}", "{'a':0}",
        "{\"id\":0,}", "{\"a\":\"b\"}/**/", "{\"a\":\"b\"}/**//", "{\"a\":\"b\"}//", "{\"a\":\"b\"}/",
        "{\"a\":\"b\",,\"c\":\"d\"}", "{a: \"b\"}", "{\"a\":\"a", "{ \"foo\" : \"bar\", \"a\" }", "{\"a\":\"b\"}#",
        // strings
        "[\"\\uD800\\\"]", "[\"\\uD800\\u\"]", "[\"\\uD800\\u1\"]", "[\"\\uD800\\u1x\"]", "[\xC3\xA9]",
        "[\"\\\0\"]"sv, "[\"\\x00\"]", "[\"\\\\\\\"]", "[\"\\\t\"]", "[\"\\\xF0\x9F\x8C\x80\"]", "[\"\\\"]",
        "[\"\\u00A\"]", "[\"\\uD834\\uDd\"]", "[\"\\uD800\\uD800\\x\"]", "[\"\\u\xE5\"]", "[\"\\a\"]",
        "[\"\\uqqqq\"]", "[\"\\\xE5\"]", "[\\u0020\"asd\"]", "[\\n]", "\"", "['single quote']", "abc", "[\"\\",
        "[\"a\0a\"]"sv, "[\"new\nline\"]", "[\"\t\"]", "\"\\UA66D\"", "\"\"x",
        // structure
        deep, openObjects, "[\xE2\x81\xA0]", "\xEF\xBB\xBF", "\xEF\xBB\xBF{}", "<.>", "[<null>]", "[1]x", "[1]]",
        "[\"asd]", "a\xC3\xA5", "[True]", "1]", "{\"x\": true,", "[][]", "]", "\xEF\xBB{}", "\xE5", "[",
        "[\0]"sv, "2@", "{}}", "{\"\":", "{\"a\":/*comment*/\"b\"}", "{\"a\": true} \"x\"", "['", "[,", "[{",
        "[\"a", "[\"a\"", "{", "{]", "{,", "{[", "{\"a", "{'a'", "[\"\\{[\"\\{[\"\\{[\"\\{", "\xE9", "*",
        "{\"a\":\"b\"}#{}", "[\\u000A\"\"]", "[1", "[ false, nul", "[ true, fals", "[ false, tru",
        "{\"asd\":\"asd\"", "\xC3\xA5", "[\f]", "\f", "\v",
        // a second document, or something else than JSON's whitespace, around the first
        "{\"Locked\":true}\0{\"Locked\":false}"sv, "{}\0"sv, "\0{}"sv, "null\0"sv, "\f{}", "\v{}", "{}\f", "{}\v",
        "{} {}", "1 2", "null null", "\xC2\xA0{}", "{}\xC2\xA0",
    };
    for (const auto text : texts) {
        EXPECT_THROW(Parses(text), JsonParseError) << '\'' << text.substr(0, 40) << "' (" << text.size() << " bytes)";
    }
}

// Only an empty text or JSON's own whitespace is "no document" (read as null); JSON's four
// whitespace characters may stand on either side of a document.
TEST(JsonDocumentTest, JsonWhitespaceSurroundsADocument) {
    for (const auto text : {""sv, " "sv, " \t\r\n"sv, "null"sv, "\n null \r\n"sv}) EXPECT_FALSE(Parses(text)) << text;
    for (const auto text : {" \t\r\n{} \t\r\n"sv, "\n[1]\n"sv, "\t\"\\u0000\"\t"sv, "0"sv, "-0.5e+3 "sv}) {
        EXPECT_TRUE(Parses(text)) << text;
    }
}

// Every finite float, as the writer writes it, reads back to the same bits: the largest ones
// too, whose shortest texts spell doubles just past them.
TEST(JsonDocumentTest, EveryFiniteFloatWrittenReadsBack) {
    const JsonConverterService converter;
    std::vector<float> values = {
        std::numeric_limits<float>::max(),        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(), std::nextafter(std::numeric_limits<float>::max(), 0.0f),
        0.001f,                                   -0.0f,
        16777217.0f,                              3.4028234e38f,
    };
    // A spread of bit patterns over every exponent and sign.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x3FFFF)
        values.push_back(std::bit_cast<float>(static_cast<uint32_t>(bits)));
    for (float value : values) {
        if (!std::isfinite(value)) continue;
        OneFloat record;
        record.Value = value;
        const std::string text = converter.From(record);
        SCOPED_TRACE(text);
        std::shared_ptr<OneFloat> read;
        ASSERT_NO_THROW(read = converter.To<OneFloat>(text));
        const float back = read ? read->Value : 0.0f;  // a zero is left out, so reads as the fresh 0
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value == 0 ? 0.0f : value));
    }
}

// A number past the float's range is still refused: the bound is where rounding ends at
// infinity, not a little earlier or later.
TEST(JsonDocumentTest, NumbersPastTheFloatRangeAreRefused) {
    const JsonConverterService converter;
    for (const char* text : {R"({"Value":3.4028235677973366e+38})", R"({"Value":-3.5e38})", R"({"Value":1e39})"}) {
        EXPECT_THROW(converter.To<OneFloat>(text), JsonParseError) << text;
    }
    // Just under half a unit past the largest float: rounds to it.
    EXPECT_EQ(converter.To<OneFloat>(R"({"Value":3.4028235677973362e+38})")->Value, std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace cv
