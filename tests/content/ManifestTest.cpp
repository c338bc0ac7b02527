/*
 * Checks how the bundle manifest and the version list are read from JSON and then queried.
 * ResourcesManifest maps bundle paths and resource ids to bundles, while VersionProcessor puts a
 * version into the URLs that start with its base. Both are filled by Init and asked afterwards,
 * and both keep the entries read before one that fails.
 */
#include <gtest/gtest.h>

#include "core/resources/ResourcesManifest.h"
#include "core/resources/VersionProcessor.h"
#include "service/json/JsonConverterService.h"

namespace cv {
namespace {

// In the raw string the two backslashes are a JSON escape for one, so the path equals the C++
// literal "bundles\\sounds" used below. The lower-case "settings" and "loadonstart" check that
// these keys are read in that spelling too.
const char* kManifest = R"({
  "bundles\\sounds": { "Content": ["Click.wav", "Click.old.wav"] },
  "bundles/ui": { "Content": ["Button.png", "ButtonLarge.png"], "settings": { "loadonstart": false, "Persistent": true } },
  "bundles/empty": null,
  "bundles/plain": { "Content": ["README"] }
})";

TEST(ResourcesManifestTest, ReadsBundlesInOrderWithTheirDefaults) {
    ResourcesManifest manifest;
    manifest.Init(kManifest);
    ASSERT_EQ(4u, manifest.Count());
    auto sounds = manifest.Get("bundles\\sounds");
    // A bundle without settings is loaded on start and is not persistent; one given as null gets
    // the same defaults and no content.
    EXPECT_TRUE(sounds->Settings().LoadOnStart());
    EXPECT_FALSE(sounds->Settings().Persistent());
    EXPECT_TRUE(manifest.Get("bundles/empty")->Content().empty());

    std::vector<std::string> onStart;
    for (const auto& bundle : manifest.LoadOnStart()) onStart.push_back(bundle->BundlePath());
    EXPECT_EQ((std::vector<std::string>{"bundles\\sounds", "bundles/empty", "bundles/plain"}), onStart);
    EXPECT_EQ(std::vector<std::string>{"bundles/ui"}, manifest.PresistentBundles());
}

TEST(ResourcesManifestTest, LookupsByResourceId) {
    ResourcesManifest manifest;
    manifest.Init(kManifest);
    struct Case {
        const char* id;
        const char* bundle;  // null: not found
    } cases[] = {
        {"Click", "bundles\\sounds"},
        {"Click.old", "bundles\\sounds"},  // only the last dot is cut
        {"Click.wav", nullptr},            // the full file name is no id
        {"Button", "bundles/ui"},
        {"README", "bundles/plain"},       // a name without a dot is its own id
        {"Missing", nullptr},
    };
    for (const auto& c : cases) {
        // Starts null for each case, so a bundle found earlier cannot be mistaken for this result.
        std::shared_ptr<BundleManifest> bundle;
        bool found = manifest.GetBundle(c.id, bundle);
        EXPECT_EQ(c.bundle != nullptr, found) << c.id;
        if (c.bundle) EXPECT_EQ(c.bundle, bundle->BundlePath()) << c.id;
        else EXPECT_EQ(nullptr, bundle) << c.id;
    }
    // FindByName gives the bundle path, a slash and the file name, and a part of the name is
    // enough: "Cli" fits both sounds and the first listed wins. GetBundle above needs the whole
    // id.
    EXPECT_EQ("bundles/ui/Button.png", manifest.FindByName("Button"));
    EXPECT_EQ("bundles\\sounds/Click.wav", manifest.FindByName("Cli"));
    EXPECT_EQ("README", ResourcesManifest::CropExtansion("README"));
}

TEST(ResourcesManifestTest, ErrorTexts) {
    ResourcesManifest manifest;
    manifest.Init(kManifest);
    // Returns the text of a ManifestException. Another type of exception is not caught and fails
    // the test.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const ManifestException& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ("Undefined bundle name: \"bundles/none\".", message([&] { manifest.Get("bundles/none"); }));
    EXPECT_EQ("Undefined resourceId: \"Nothing\".", message([&] { manifest.FindByName("Nothing"); }));
    EXPECT_EQ("Bundle with name: \"bundles/ui\" already exists.",
              message([&] { manifest.Add(std::make_shared<BundleManifest>("bundles/ui", BundleData{})); }));
    // The first bundle of the path stays.
    EXPECT_TRUE(manifest.Get("bundles/ui")->Settings().Persistent());

    // Bundles read before a failing member stay; malformed text throws the reader's error.
    ResourcesManifest partial;
    partial.Init(R"({"b": {}})");
    // "a" is new and is added, "b" is already there and throws, and "c" is never reached. That
    // leaves two bundles, the old "b" and "a".
    EXPECT_THROW(partial.Init(R"({"a": {"Content": ["x.txt"]}, "b": {}, "c": {}})"), ManifestException);
    EXPECT_EQ(2u, partial.Count());
    EXPECT_THROW(partial.Get("c"), ManifestException);
    EXPECT_THROW(partial.Init("{not json"), std::exception);
}

TEST(VersionProcessorTest, VersionedUrls) {
    VersionProcessor versions(std::make_shared<JsonConverterService>());
    const std::string base = "https://cdn.test/content/";
    EXPECT_EQ(base + "a.txt", versions.Get(base + "a.txt"));  // before Init
    versions.Init(R"({
        "bundles/manifest.unity3d": {"version": "12", "crc": "3456"},
        "versions.d/list": {"version": "3"},
        "noext": {"version": "7"}
    })",
                  base);
    // The version goes in before the last dot of the part after the base: 12 turns
    // manifest.unity3d into manifest.12.unity3d. The base is left out of the search, or "noext"
    // would be split at the dot of cdn.test. Unlisted paths and other hosts come back unchanged,
    // and the crc does not show in the URL.
    struct Case {
        std::string url;
        std::string expected;
    } cases[] = {
        {base + "bundles/manifest.unity3d", base + "bundles/manifest.12.unity3d"},
        {base + "versions.d/list", base + "versions.3.d/list"},  // the version goes at the folder dot
        {base + "noext", base + "noext.7"},                      // no dot: at the end
        {base + "bundles/other.unity3d", base + "bundles/other.unity3d"},
        {"https://other.test/bundles/manifest.unity3d", "https://other.test/bundles/manifest.unity3d"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, versions.Get(c.url)) << c.url;
    EXPECT_TRUE(versions.Has(base + "noext"));
    EXPECT_FALSE(versions.Has(base + "bundles/other.unity3d"));
}

TEST(VersionProcessorTest, EntryErrors) {
    auto error = [](const char* source) {
        VersionProcessor versions(std::make_shared<JsonConverterService>());
        try {
            versions.Init(source, "https://cdn.test/");
        } catch (const std::exception& failure) {
            return std::string(failure.what());
        }
        return std::string("no error");
    };
    // An empty version counts as a missing one, whereas the crc may be left out.
    EXPECT_EQ("Missed required property \"version\" at item: \"a.txt\".", error(R"({"a.txt": {"version": "", "crc": "1"}})"));
    EXPECT_EQ("Missed required property \"version\" at item: \"a.txt\".", error(R"({"a.txt": {"crc": "1"}})"));
    EXPECT_EQ("no error", error(R"({"a.txt": {"version": "1"}})"));
    EXPECT_NE("no error", error(R"({"a.txt": {"version": "-1"}})"));
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number holds. It has to
    // be refused, since wrapping round would make it version 0.
    EXPECT_NE("no error", error(R"({"a.txt": {"version": "4294967296"}})"));
    EXPECT_NE("no error", error(R"({"a.txt": {"version": "1", "crc": "x"}})"));
    EXPECT_NE("no error", error("{oops"));

    VersionProcessor versions(std::make_shared<JsonConverterService>());
    // "b.txt" has no version and throws, but "a.txt" was read before it and keeps its version 2.
    EXPECT_ANY_THROW(versions.Init(R"({"a.txt": {"version": "2"}, "b.txt": {}})", "https://cdn.test/"));
    EXPECT_EQ("https://cdn.test/a.2.txt", versions.Get("https://cdn.test/a.txt"));
}

}  // namespace
}  // namespace cv
