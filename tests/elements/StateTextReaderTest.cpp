// The direct reader of element-state texts against the tree reading it stands in for: on the
// fuzz corpora, on every state text of the fixtures and demo tables, and on a table of texts
// at the edges of the writers' form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/StateTextDifferential.h"
#include "model/Config.h"
#include "model/states/ElementStateInfo.h"
#include "model/states/ElementStateText.h"
#include "model/states/StateTextReader.h"
#include "service/json/JsonConverterService.h"

namespace cv {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using fuzz::StateKind;

constexpr StateKind AllKinds[] = {StateKind::Element, StateKind::Counter, StateKind::HiddenArea, StateKind::Table,
                                  StateKind::Container};

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesUnder(const fs::path& folder, const std::string& extension = {}) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
            files.push_back(entry.path());
    return files;
}

// Every "Properties" text anywhere in a JSON tree.
void CollectProperties(const nlohmann::json& value, std::vector<std::string>& texts) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (key == "Properties" && item.is_string()) texts.push_back(item.get<std::string>());
            else CollectProperties(item, texts);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) CollectProperties(item, texts);
    }
}

class StateTextReaderTest : public ::testing::Test {
protected:
    void SetUp() override { Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>()); }

    // The disagreement for the text in every kind; true when some kind read it directly.
    static bool ExpectAgreement(std::string_view text, const std::string& source) {
        bool anyDirect = false;
        for (StateKind kind : AllKinds) {
            bool direct = false;
            EXPECT_EQ("", fuzz::DirectReadDifference(kind, text, direct))
                << source << ", " << fuzz::StateKindName(kind) << " state of '" << text << "'";
            anyDirect = anyDirect || direct;
        }
        return anyDirect;
    }
};

// Both fuzz corpora of the state texts, each input as its target reads it (the first byte
// picks the kind) and in every other kind too.
TEST_F(StateTextReaderTest, TheFuzzCorporaReadAsTheTreeReadsThem) {
    const fs::path corpora = fs::path(CV_FIXTURES_DIR).parent_path() / "fuzz" / "corpus";
    int direct = 0;
    for (const char* name : {"StateTextReader", "ElementStateText"}) {
        const auto files = FilesUnder(corpora / name);
        ASSERT_FALSE(files.empty()) << name;
        for (const auto& file : files) {
            const std::string bytes = FileText(file);
            if (bytes.empty()) continue;
            if (ExpectAgreement(std::string_view(bytes).substr(1), file.filename().string())) ++direct;
        }
    }
    EXPECT_GT(direct, 0);
}

// The state texts of the test fixtures and the demo tables are the service's own: each reads
// directly in the kinds that read it at all, and as the tree reads it.
TEST_F(StateTextReaderTest, TheFixturesStateTextsReadDirectlyAndAsTheTreeReadsThem) {
    std::vector<fs::path> files = FilesUnder(CV_FIXTURES_DIR, ".json");
    for (const auto& file : FilesUnder(fs::path(CV_ASSETS_DIR) / "demo", ".json")) files.push_back(file);
    std::vector<std::string> texts;
    for (const auto& file : files) {
        const auto tree = nlohmann::json::parse(FileText(file), nullptr, false);
        if (!tree.is_discarded()) CollectProperties(tree, texts);
    }
    ASSERT_GT(texts.size(), 10u);
    for (const auto& text : texts) {
        const bool direct = ExpectAgreement(text, "fixture");
        if (!text.empty()) {
            EXPECT_TRUE(direct) << "'" << text << "' is not read directly";
        }
    }
}

// Texts at the edges of the writers' form: each reads directly or goes the tree's way as
// listed, and either way gives what the tree reading gives.
TEST_F(StateTextReaderTest, TextsOutsideTheWritersFormGoTheTreesWay) {
    struct Case {
        std::string_view text;
        bool direct;
    };
    const Case cases[] = {
        {R"({"BottomFace":1,"Locked":true,"Position":{"X":1.235,"Z":2.002},"DeckId":0,"Seat":3,"IsVisible":true})", true},
        {" {\r\n\"locked\" : true , \"POSITION\":{ \"x\":1e2 , \"Z\":-0 },\"Rotation\":null}\t", true},
        {R"({"BottomFace":255,"DeckId":-2147483648,"Seat":2147483647,"SimulationDeltaTime":0.5})", true},
        {R"({"Position":{"X":-0.0,"Y":1E-3,"Z":9223372036854775807}})", true},
        {R"({"Position":{"X":1e-400}})", false},  // underflow: left to the tree
        {R"({})", true},
        {R"({"Elements":[]})", true},
        {R"({"Position":{"X":1},"position":{"X":1.0005}})", false},  // a key twice, in two cases
        {R"({"Locked":true,"Locked":false})", false},
        {R"({"Position":{"X":1,"X":3}})", false},
        {R"({"Extra":5,"Locked":true})", false},
        {R"({"Lo\u0063ked":true})", false},
        {R"({"Locked":"true"})", false},
        {R"({"Position":{"X":"1.5"}})", false},
        {R"({"BottomFace":256})", false},
        {R"({"BottomFace":1.0})", false},
        {R"({"BottomFace":01})", false},
        {R"({"Position":{"X":1e39}})", false},
        {R"({"Position":{"X":9223372036854775808}})", false},
        {R"({"Position":{"X":null}})", false},
        {R"({"Elements":[1,null]})", false},
        {R"({"Locked":true} x)", false},
        {R"({"Locked":truex})", false},
        {R"({"Locked":true)", false},
        {"\xEF\xBB\xBF{\"Locked\":true}", false},
        {"[1]", false},
        {"null", false},
        {"", false},
        {"{\"Locked\":true}\0{\"Locked\":false}"sv, false},
        {"\f{\"Locked\":true}", false},
        {R"({"Position":{"X":3.4028235e+38,"Y":-3.4028235e+38}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool anyDirect = ExpectAgreement(c.text, "case");
        EXPECT_EQ(c.direct, anyDirect);
        EXPECT_EQ(c.direct, StateTextReader::TryRead<ElementStateInfo>(c.text) != nullptr);
    }
}

// A peer's state text is one document: a second one after a NUL, or a form feed before it, is
// a parse error, not the first document's state; the largest floats, as written, read back.
TEST_F(StateTextReaderTest, APeersTextIsOneDocumentAndItsFloatsReadBack) {
    for (const auto text : {"{\"Locked\":true}\0{\"Locked\":false}"sv, "\f{\"Locked\":true}"sv, "\v{}"sv})
        EXPECT_THROW(ElementStateText::Read(text), JsonParseError) << text;
    ElementStateInfo state;
    state.SetPosition({std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), 1});
    const auto read = ElementStateText::Read(ElementStateText::Write(state));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Position(), state.Position());
}

// A converter that does not read by the record rules reads every state text itself.
TEST_F(StateTextReaderTest, AnInstalledConverterOfItsOwnReadsTheText) {
    class Refusing : public IJsonConverter {
    public:
        std::string Write(WriteFunction write, const void* value) const override { return _json.Write(write, value); }
        bool Parse(std::string_view, JsonValue&) const override { throw JsonParseError("refused"); }

    private:
        JsonConverterService _json;
    };
    Config::Instance().SetJsonConverter(std::make_shared<Refusing>());
    EXPECT_THROW(ElementStateText::Read(R"({"Locked":true})"), JsonParseError);
    Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
    EXPECT_TRUE(ElementStateText::Read(R"({"Locked":true})")->Locked());
}

}  // namespace
}  // namespace cv
