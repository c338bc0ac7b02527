/*
 * Checks the rules that turn one URL into another or into a local path, without any network. Most
 * tests are tables whose rows go through one static function and are compared with the exact
 * result. The rewriting rule gets all it needs in a context argument, while the delivery host
 * rules read static settings that must be set first. The path rules work on temporary folders and
 * must answer with nothing, not with a corrected path, when a URL leads outside them.
 */
#include <gtest/gtest.h>

#include "content/ContentTestSupport.h"
#include "core/resources/BaseResourceLoader.h"
#include "core/resources/UrlLoader.h"
#include "mobile/GameCatalogModel.h"
#include "mobile/Main.h"

namespace cv {
namespace {

TEST(HackUriTest, RewriteByModeAndHost) {
    struct Case {
        ModelMode mode;
        // Used for bundles only, so the image row goes to the web host. It may end in a slash or
        // not; the join leaves exactly one.
        std::string pull;
        // Compared by path without regard to case: "/game/x.unity3d" matches ".../Game/X.UNITY3D".
        // The stored URL is then returned as it is, without the platform ending even in an editor
        // mode.
        std::string setupBundle;
        std::string url;
        // In Setup and Preview the platform ending goes before the extension, which comes out in
        // lower case, and backslashes become slashes: "b\x.unity3d" gives "b/x_ios.unity3d". Game
        // and Demo leave the name alone.
        std::string expected;
    } cases[] = {
        // Relative bundle: the pull base when set, else the API's web host.
        {ModelMode::Game, "", "", "/b/x.unity3d", "https://web.test/b/x.unity3d"},
        {ModelMode::Game, "https://pull.test/", "", "/b/x.unity3d", "https://pull.test/b/x.unity3d"},
        {ModelMode::Game, "https://pull.test/", "", "/img/a.png", "https://web.test/img/a.png"},
        // Absolute keeps its host; the current setup's own bundle URL is taken as given.
        {ModelMode::Game, "https://pull.test", "", "https://cdn.test/b/x.unity3d", "https://cdn.test/b/x.unity3d"},
        {ModelMode::Setup, "", "https://S3.test/Game/X.UNITY3D", "/game/x.unity3d", "https://S3.test/Game/X.UNITY3D"},
        // Editor modes ask for the platform build of bundles outside "/app/".
        {ModelMode::Setup, "", "", "https://cdn.test/b\\x.unity3d", "https://cdn.test/b/x_ios.unity3d"},
        {ModelMode::Preview, "", "", "/b/x.Unity3d", "https://web.test/b/x_ios.unity3d"},
        {ModelMode::Preview, "", "", "https://cdn.test/app/x.unity3d", "https://cdn.test/app/x.unity3d"},
        {ModelMode::Demo, "", "", "https://cdn.test/b/x.unity3d", "https://cdn.test/b/x.unity3d"},
        // File URLs pass unchanged (the download confines them); the result is trimmed.
        {ModelMode::Setup, "", "", "file:///data/x.unity3d", "file:///data/x.unity3d"},
        {ModelMode::Game, "", "", "https://cdn.test/a.png \n", "https://cdn.test/a.png"},
    };
    for (const auto& c : cases) {
        // The API address has a path, but only its host is used for relative URLs: "/api/" does
        // not appear in any result.
        HackUriContext context{"https://web.test/api/", c.setupBundle, c.pull, c.mode};
        EXPECT_EQ(c.expected, BaseResourceLoader::HackUri(c.url, context)) << c.url << " mode " << static_cast<int>(c.mode);
    }
}

TEST(UrlLoaderTest, DeliveryHostsAndTheirStaticForm) {
    UrlLoaderSettings settings;
    settings.DeliveryHost = "cdn.deliver.test";
    settings.SecondDeliveryHost = "files.second.net";
    settings.SecondDeliveryShortHost = "second.net";
    // Stands for any subdomain. Only the suffix is exchanged, so "x.second.net" becomes
    // "x.static.test", while the full name "files.second.net" is replaced whole and leaves no
    // "files" behind.
    settings.SecondDeliveryDomainSuffix = ".second.net";
    settings.StaticHost = "static.test";
    UrlLoader::SetSettings(settings);
    struct Case {
        std::string url;
        // Recognising and moving are separate questions: the first row is recognised yet comes
        // back unchanged, and the row that starts with the suffix is the reverse.
        bool delivery;
        std::string moved;
    } cases[] = {
        {"https://CDN.Deliver.test/a.unity3d", true, "https://CDN.Deliver.test/a.unity3d"},  // matched without case, replaced with
        {"https://cdn.deliver.test/a.unity3d?v=1", true, "https://static.test/a.unity3d?v=1"},
        {"https://files.second.net/p/b.png", true, "https://static.test/p/b.png"},
        {"https://x.second.net/b.png", true, "https://x.static.test/b.png"},
        {".second.net/b.png", false, ".static.test/b.png"},  // the suffix at the first character does not count
        {"https://static.test/a.unity3d", false, "https://static.test/a.unity3d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.delivery, UrlLoader::IsDeliveryHostUrl(c.url)) << c.url;
        EXPECT_EQ(c.moved, UrlLoader::ToStaticHost(c.url)) << c.url;
    }
    // Empty host names never match.
    UrlLoader::SetSettings({});
    // An empty text is found in every string, so a plain search would take any URL for a delivery
    // URL here. The reset also keeps this test's hosts from reaching later ones.
    EXPECT_FALSE(UrlLoader::IsDeliveryHostUrl("https://anything.test/a"));
}

TEST(UrlLoaderTest, CacheOptionOnlyForBundleUrls) {
    // The blanks are trimmed before the ending is looked at; otherwise the trailing one would hide
    // ".unity3d".
    EXPECT_TRUE(UrlLoader::Create(" https://cdn.test/a.unity3d ", true)->UsesCache());
    EXPECT_EQ("https://cdn.test/a.unity3d", UrlLoader::Create(" https://cdn.test/a.unity3d ", true)->Url());
    EXPECT_FALSE(UrlLoader::Create("https://cdn.test/a.png", true)->UsesCache());
    // The extension alone is not a bundle URL: something must stand before it.
    EXPECT_FALSE(UrlLoader::Create(".unity3d", true)->UsesCache());
    // Caching has to be asked for; a bundle URL alone does not turn it on.
    EXPECT_FALSE(UrlLoader::Create("https://cdn.test/a.unity3d")->UsesCache());
    EXPECT_FALSE(UrlLoader::Create(std::nullopt)->HasUrl());
}

// The copies lie in the shell's downloads folder, the one its local content URLs name.
TEST(GameCatalogModelTest, LocalPathStaysInsideThePersistentFolder) {
    // Must come before the root is computed, so that the path is taken while the temporary folders
    // are in place.
    test::TemporaryFolders folders;
    const auto root = Main::LocalPersistantPath() + "games";
    struct Case {
        std::optional<std::string> url;
        // Nothing means refused. The query is dropped and ".." is resolved as long as it stays
        // inside. Escapes are undone repeatedly: "%252e" becomes "%2e" and then a dot. A backslash
        // counts as a separator, and a second leading slash would make the path absolute.
        std::optional<std::string> expected;
    } cases[] = {
        {"https://s3.test/games/12/bundle.unity3d?sig=abc", root + "/12/bundle.unity3d"},
        {"https://s3.test/games/a/../b.unity3d", root + "/b.unity3d"},
        {"https://s3.test/../x", std::nullopt},
        {"https://s3.test/a/../../x", std::nullopt},
        {"https://s3.test/%2e%2e/x", std::nullopt},
        {"https://s3.test/%252e%252e/x", std::nullopt},
        {"https://s3.test/..%5cx", std::nullopt},
        {"https://s3.test/a\\..\\..\\x", std::nullopt},
        {"https://s3.test//etc/passwd", std::nullopt},
        {"https://s3.test/", std::nullopt},
        {"not a url", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, GameCatalogModel::GetLocalPath(c.url)) << c.url.value_or("(null)");
}

TEST(ContentFoldersTest, FileUrlsOnlyInsideTheApplicationsFolders) {
    test::TemporaryFolders folders;
    auto streaming = ContentFolders::StreamingAssetsPath();
    EXPECT_EQ(streaming + "/bundles/sounds.unity3d", ContentFolders::LocalFileOf("file://" + streaming + "/bundles/sounds.unity3d"));
    EXPECT_EQ(folders.Persistent() + "/x.png", ContentFolders::LocalFileOf("file://" + folders.Persistent() + "/x.png"));
    EXPECT_EQ(std::nullopt, ContentFolders::LocalFileOf("file:///etc/passwd"));
    // The URL begins with an allowed folder, so comparing the start of the text is not enough; the
    // dots must be resolved first.
    EXPECT_EQ(std::nullopt, ContentFolders::LocalFileOf("file://" + streaming + "/../../etc/passwd"));
    EXPECT_EQ(std::nullopt, ContentFolders::LocalFileOf("file://" + streaming + "/%2e%2e/%2e%2e/etc/passwd"));
    // "x" is glued to the folder's name, which makes it a sibling with the same beginning. The
    // match has to end at a separator.
    EXPECT_EQ(std::nullopt, ContentFolders::LocalFileOf("file://" + streaming + "x/sibling"));
    EXPECT_EQ(std::nullopt, ContentFolders::LocalFileOf("https://host/x"));
}

}  // namespace
}  // namespace cv
