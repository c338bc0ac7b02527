/*
 * Tests how the application config is built from the "config" text and what it reports afterwards.
 * Most cases feed a small JSON text through WithConfig, while one reads the real resource folder.
 * They cover the required asset policy, the optional deployment settings with their defaults, the
 * choice of the CDN address and the first-connect flag. Tests that look at log output install a
 * capturing logger before the config is built and uninstall it at the end, because the logger is
 * shared by the whole process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BuiltInTexts.h"
#include "app/mvcs/Config.h"
#include "base/Log.h"
#include "service/json/JsonConverterService.h"
#include "service/json/NotImplementedJsonConverter.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

BuiltInTexts WithConfig(const std::string& text) {
    BuiltInTexts texts;
    texts.Set("config", text);
    return texts;
}

// Only the policy's value has to match in letter case. The third case shows that the key may be
// written in capitals and that unknown keys are ignored.
TEST(AppConfigTest, TheAssetPolicyIsReadFromTheBuiltInConfigByItsExactName) {
    JsonConverterService json;
    struct Case {
        std::string Text;
        AssetPolicies Expected;
    };
    std::vector<Case> cases = {
        {R"({"asset_policy":"CDN"})", AssetPolicies::CDN},
        {R"({"asset_policy":"Local","connection":"x"})", AssetPolicies::Local},
        {R"({"ASSET_POLICY":"LocalVersions","unknown":1})", AssetPolicies::LocalVersions},
    };
    for (const auto& c : cases) {
        mvcs::Config config(WithConfig(c.Text), json);
        EXPECT_EQ(config.AssetPolicy(), c.Expected) << c.Text;
    }
}

// A missing policy is reported like an unknown one, with an empty name, and a number in quotes is
// not taken as an enum value. Where the message is left empty, any std::exception passes.
TEST(AppConfigTest, ConstructionFailsWithoutAUsableConfig) {
    JsonConverterService json;
    struct Case {
        const char* Name;
        std::optional<std::string> Text;
        std::string Message;  // empty: any message
    };
    std::vector<Case> cases = {
        {"wrong letter case", R"({"asset_policy":"cdn"})", R"(Undefined AssetPolicies: "cdn")"},
        {"a number", R"({"asset_policy":"1"})", R"(Undefined AssetPolicies: "1")"},
        {"no policy", R"({"connection":"x"})", R"(Undefined AssetPolicies: "")"},
        {"not an object", "[1,2]", ""},
        {"null", "null", ""},
        {"malformed", R"({"asset_policy":)", ""},
        {"missing resource", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without a text the object is default-built and holds no "config" entry, which is the
        // missing resource case.
        BuiltInTexts texts = c.Text ? WithConfig(*c.Text) : BuiltInTexts();
        try {
            mvcs::Config config(texts, json);
            ADD_FAILURE() << "constructed";
        } catch (const std::exception& error) {
            if (!c.Message.empty()) {
                EXPECT_EQ(error.what(), c.Message);
            }
        }
    }
}

TEST(AppConfigTest, ReadingConfigNeedsTheInstalledJsonService) {
    EXPECT_ANY_THROW(mvcs::Config(WithConfig(R"({"asset_policy":"CDN"})"), *NotImplementedJsonConverter::Instance()));
}

TEST(AppConfigTest, InitialValuesAndTheShippedConfig) {
    JsonConverterService json;
    mvcs::Config config(BuiltInTexts(std::string(CV_ASSETS_DIR) + "/resources"), json);
    EXPECT_TRUE(config.FirstConnect());
    EXPECT_EQ(config.Mode(), ClientMode::Undefined);
    EXPECT_EQ(config.PlayMode(), PlayMode::Online);
    EXPECT_EQ(config.ContentId(), 0);
    EXPECT_EQ(config.ChatMessageCharLimit(), 0);
    EXPECT_EQ(config.MouseScrollFactor(), 0.0f);
    EXPECT_EQ(config.CurrentCDN(), "");
    // "demo" is also the default for a missing login, so this passes whether or not the shipped
    // config names one.
    EXPECT_EQ(config.Deployment().DemoLogin, "demo");
}

TEST(AppConfigTest, DeploymentSettingsComeFromConfigWithDefaultsForWhatIsMissing) {
    auto logger = std::make_shared<test::CapturingLogger>();
    Log::Install(logger);
    JsonConverterService json;
    mvcs::Config filled(WithConfig(R"({"asset_policy":"CDN","delivery_host":"cdn.example","second_delivery_host":"a.net2.example",
        "second_delivery_short_host":"net2.example","second_delivery_domain_suffix":".net2.example","static_host":"static.example",
        "analytics_tracking_id":"UA-12345678-1","demo_login":"tour","demo_password":"pw-91xq"})"),
                        json);
    const auto& d = filled.Deployment();
    // Comparing both lists in the same order checks all eight fields at once, and a swap of two
    // fields would show up as well.
    EXPECT_EQ(std::vector<std::string>({d.DeliveryHost, d.SecondDeliveryHost, d.SecondDeliveryShortHost,
                                        d.SecondDeliveryDomainSuffix, d.StaticHost, d.AnalyticsTrackingId, d.DemoLogin,
                                        d.DemoPassword}),
              std::vector<std::string>({"cdn.example", "a.net2.example", "net2.example", ".net2.example", "static.example",
                                        "UA-12345678-1", "tour", "pw-91xq"}));

    mvcs::Config sparse(WithConfig(R"({"asset_policy":"CDN"})"), json);
    EXPECT_EQ(sparse.Deployment().DemoLogin, "demo");
    EXPECT_EQ(sparse.Deployment().DemoPassword, "");
    EXPECT_EQ(sparse.Deployment().AnalyticsTrackingId, "");
    // The password was read from the first config while the logger was listening, so this proves
    // that loading does not write it to the log.
    EXPECT_FALSE(logger->ContainsAny("pw-91xq"));
    Log::Install(nullptr);
}

// A pull URL wins over the bundles URL whenever it is set. The path is appended as is, with no
// slash added, as the last case shows. One config serves all cases, so both values are set again
// on each pass.
TEST(AppConfigTest, CurrentCdnIsThePullUrlPlusTheBundlePathOrElseTheBundlesUrl) {
    JsonConverterService json;
    mvcs::Config config(WithConfig(R"({"asset_policy":"CDN"})"), json);
    struct Case {
        std::string BundlesUrl, CdnPullUrl, Expected;
    };
    std::vector<Case> cases = {
        {"", "", ""},
        {"https://static.example/b/", "", "https://static.example/b/"},
        {"https://static.example/b/", "https://cdn.example/", "https://cdn.example/static/bundles/app/"},
        {"", "https://cdn.example", "https://cdn.examplestatic/bundles/app/"},
    };
    for (const auto& c : cases) {
        config.SetBundlesUrl(c.BundlesUrl);
        config.SetCdnPullUrl(c.CdnPullUrl);
        EXPECT_EQ(config.CurrentCDN(), c.Expected);
    }
}

TEST(AppConfigTest, ResetConnectStatusLogsEachTimeAndStaysFalse) {
    auto logger = std::make_shared<test::CapturingLogger>();
    Log::Install(logger);
    JsonConverterService json;
    mvcs::Config config(WithConfig(R"({"asset_policy":"CDN"})"), json);
    config.ResetConnectStatus();
    config.ResetConnectStatus();
    EXPECT_FALSE(config.FirstConnect());
    // Compares the complete list of debug texts, so the second reset must log again although the
    // flag is already false, and any other debug line would fail the test.
    EXPECT_EQ(logger->Texts(LogLevel::Debug),
              std::vector<std::string>(2, "Reset FirstConnect flag as player connected successfully."));
    Log::Install(nullptr);
}

}  // namespace
}  // namespace cv
