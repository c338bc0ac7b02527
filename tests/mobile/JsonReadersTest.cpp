// The readers of downloaded and local JSON (object templates, the resources manifest, the
// client configuration, the preferences and the credentials) read with the project's one
// reader rule: one document, nothing but JSON's whitespace around it, nested at most the
// reader's depth. 8 MB of nesting is refused for no more than the project's reader takes to
// refuse it (the library's own parse built the whole tree: a gigabyte and a minute), and a
// NUL byte never ends a text early.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/content/TemplateAsset.h"
#include "core/resources/ResourcesManifest.h"
#include "mobile/Main.h"
#include "platform/prefs/FileCredentialStore.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "service/json/JsonRecord.h"
#include "support/CostRatio.h"
#include "support/TemporaryFolders.h"

namespace cv {
namespace {

// Reads a text as one of the readers does; true when the reader took it.
using Reader = std::function<bool(const std::string& text)>;

TEST(JsonReadersTest, EveryReaderKeepsToTheProjectsReaderRule) {
    test::TemporaryFolders folders;
    const std::string preferences = folders.Persistent() + "/preferences.json";
    const std::string credentials = folders.Persistent() + "/" + FileCredentialStore::FileName;
    // The file readers read what was written to their file.
    auto write = [](const std::string& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    };
    auto read = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct Case {
        const char* Name;
        std::string Document;
        Reader Read;
        // What the reader does to have the text before it reads it: nothing, or a file's
        // write and read.
        std::function<std::string(const std::string&)> Have = [](const std::string& text) { return text; };
    };
    const Case cases[] = {
        {"object template", R"({"Name":"Board"})",
         [](const std::string& text) { return TemplateAsset::Parse(text).has_value(); }},
        {"resources manifest", R"({"bundles/board":{"Content":["Red.png"]}})",
         [](const std::string& text) {
             ResourcesManifest manifest;
             try {
                 manifest.Init(text);
             } catch (const std::exception&) {
                 return false;
             }
             return manifest.Count() == 1;
         }},
        {"client configuration", R"({"PhotonUrl":"127.0.0.1:5055"})",
         [](const std::string& text) { return Main(nullptr, nullptr, std::nullopt).ApplyClientConfig(text); }},
        {"preferences", R"({"Volume":"0.5"})",
         [&](const std::string& text) {
             write(preferences, text);
             return FilePreferenceStore(preferences).HasKey("Volume");
         },
         [&](const std::string& text) {
             write(preferences, text);
             return read(preferences);
         }},
        {"credentials", R"({"login":"ann"})",
         [&](const std::string& text) {
             write(credentials, text);
             return FileCredentialStore(folders.Persistent()).Get("login").has_value();
         },
         [&](const std::string& text) {
             write(credentials, text);
             return read(credentials);
         }},
    };
    const std::string nested(8 << 20, '[');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(c.Read(c.Document));
        EXPECT_TRUE(c.Read(" \t\r\n" + c.Document + "\n"));
        EXPECT_FALSE(c.Read(c.Document + std::string(1, '\0') + "tail"));
        EXPECT_FALSE(c.Read(c.Document + c.Document));
        EXPECT_FALSE(c.Read("\f" + c.Document));
        EXPECT_FALSE(c.Read(nested));
        // The bare baseline: the project's reader refusing the same text, had as the reader has it.
        const double ratio = test::CostRatio([&] { c.Read(nested); },
                                             [&] {
                                                 JsonValue value;
                                                 try {
                                                     json::ParseText(c.Have(nested), value, "");
                                                 } catch (const JsonParseError&) {
                                                 }
                                             },
                                             1);
        EXPECT_LT(ratio, 10.0);
    }
}

}  // namespace
}  // namespace cv
