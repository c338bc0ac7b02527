// The element catalog actions: a page of entries as the catalog shows it, the path of groups,
// and the request each action makes.
#include <gtest/gtest.h>

#include "app/actions/CatalogElementsAction.h"
#include "app/actions/RequestGroupPathAction.h"
#include "core/SupportedElements.h"
#include "model/Model.h"
#include "model/elements/Card.h"
#include "service/records/ManifestInfo.h"
#include "model/Config.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/json/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/HttpPump.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

// Id and PublicId are kept 1000 apart, so a mix-up shows: public id 17 gives Id 1017. A total of
// nullopt stands for a reply without that number.
CatalogElement Entry(int32_t publicId, GameElementType type, std::optional<int32_t> total) {
    CatalogElement e;
    e.Id = publicId + 1000;
    e.PublicId = publicId;
    e.Name = "n" + std::to_string(publicId);
    e.Type = type;
    e.PreviewUrl = "http://h/p" + std::to_string(publicId);
    e.TotalInGroup = total;
    return e;
}

TEST(CatalogActionsTest, APageCountsTheTableAndZeroesGroupEntries) {
    auto& model = Model::Instance();
    // Puts three cards on the table: 1 and 2 carry public id 17, card 3 carries 5. The counts
    // expected below are therefore 2 and 1.
    for (int32_t id : {1, 2, 3}) {
        auto card = std::make_shared<Card>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = GameElementType::Cards;
        manifest->PublicElementId = id == 3 ? 5 : 17;
        card->SetManifest(manifest);
        card->SetId(id);
        model.AddElementInternal(card, nullptr);
    }
    EXPECT_TRUE(CatalogElementsAction::Adapt(&model, nullptr).empty());
    CatalogElementsResponse reply;
    // A reply whose optional Elements was never set is treated like a null reply: an empty page.
    EXPECT_TRUE(CatalogElementsAction::Adapt(&model, &reply).empty()) << "no Elements";
    // The second entry shares public id 17 with the first, yet must count 0 because it is a group.
    // The third is Dice while the matching object on the table is a card, and it still counts 1:
    // the match goes by public id, not by type.
    reply.Elements = std::vector{Entry(17, GameElementType::Cards, 4), Entry(17, GameElementType::Group, 9),
                                 Entry(5, GameElementType::Dice, std::nullopt)};
    auto page = CatalogElementsAction::Adapt(&model, &reply);
    // The entries are indexed below, so a page of another size ends the test here.
    ASSERT_EQ(3u, page.size());
    EXPECT_EQ(2, page[0].CountOnTable);
    EXPECT_EQ(4, page[0].TotalInGroup);
    EXPECT_EQ(1017, page[0].Id);
    EXPECT_EQ(17, page[0].PubilcId);
    EXPECT_EQ("http://h/p17", page[0].Url);
    EXPECT_EQ(CatalogElementAdapter::ElementType::Card, page[0].Type);
    EXPECT_EQ(0, page[1].CountOnTable) << "a group entry";
    EXPECT_EQ(0, page[1].TotalInGroup) << "a group entry";
    EXPECT_EQ(1, page[2].CountOnTable);
    EXPECT_EQ(0, page[2].TotalInGroup) << "absent";
    EXPECT_FALSE(page[2].IsLeafUp || page[2].NeedUpdate);
}

TEST(CatalogActionsTest, ThePathLeavesOutTheSharedRootOfALongerPathInMyGroups) {
    auto group = [](int32_t id) { return CatalogGroup{id, "g" + std::to_string(id), std::nullopt}; };
    struct Case {
        ElementGroupType Type;
        std::vector<int32_t> Groups;
        std::vector<int32_t> Path;
    };
    // Only a path in My groups that is longer than one loses its first group: 1, 2, 3 becomes 2,
    // 3. A lone 1 stays, as the path would otherwise be empty, and Featured keeps all three.
    const std::vector<Case> cases = {{ElementGroupType::My, {1, 2, 3}, {2, 3}},
                                     {ElementGroupType::My, {1}, {1}},
                                     {ElementGroupType::Featured, {1, 2, 3}, {1, 2, 3}}};
    for (const auto& c : cases) {
        CatalogPathResponce reply;
        reply.GroupType = c.Type;
        // Groups is optional and has to be given a value before anything can be pushed into it.
        reply.Groups.emplace();
        for (auto id : c.Groups) reply.Groups->push_back(group(id));
        std::vector<int32_t> path;
        for (const auto& g : RequestGroupPathAction::Path(&reply)) path.push_back(g.Id);
        EXPECT_EQ(c.Path, path);
    }
    EXPECT_TRUE(RequestGroupPathAction::Path(nullptr).empty());
    // Differs from an empty list: here the optional itself holds nothing.
    const CatalogPathResponce noGroups;
    EXPECT_TRUE(RequestGroupPathAction::Path(&noGroups).empty());
}

TEST(CatalogActionsTest, AGroupPathWithoutAGroupIdAsksNothingAndAnswersNothing) {
    int answers = 0;
    // Both callbacks raise the same counter, so 0 rules out an error report as well as an answer.
    RequestGroupPathAction action(std::nullopt, [&](const auto&, ElementGroupType) { ++answers; }, [&] { ++answers; });
    action.Execute();
    EXPECT_EQ(0, answers);
}

TEST(CatalogActionsTest, UnsupportedKindsAreNeitherPreloadedNorBuilt) {
    ManifestInfo manifest;
    for (auto [type, supported] : std::vector<std::pair<GameElementType, bool>>{{GameElementType::Cards, true},
                                                                                {GameElementType::PictureCounters, true},
                                                                                {GameElementType::Accessories, false},
                                                                                {GameElementType::Group, false},
                                                                                {GameElementType::Any, false}}) {
        manifest.ElementType = type;
        EXPECT_EQ(supported, SupportedElements::IsElementSupported(&manifest)) << static_cast<int>(type);
    }
    // A missing manifest counts as unsupported instead of being dereferenced.
    EXPECT_FALSE(SupportedElements::IsElementSupported(static_cast<const ManifestInfo*>(nullptr)));
}

TEST(CatalogActionsTest, APageIsAPostOfItsRangeAndAFailedOneDispatchesTheErrorAndLogs) {
    auto log = std::make_shared<test::CapturingLogger>();
    test::TestHttpServer server;
    Config::Instance().SetLog(log);
    Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
    // The actions take their address from the Config singleton, so it must point at the local
    // server before Execute is called.
    Config::Instance().SetApiUrl(server.Url("/api/"));
    Config::Instance().SetRequestTimeout(5);
    HttpWebClientFactory::Install();
    // The group type and the group id form the path. The second action has no group id, so its
    // path ends at Featured.
    server.Script("/api/elements/My/12", test::ScriptedReply::Ok(R"({"Elements": [{"Id": 1, "PublicId": 4, "Type": 1}]})"));
    server.Script("/api/elements/Featured", test::ScriptedReply::WithStatus(500));

    std::vector<CatalogElementAdapter> page;
    int pages = 0, errors = 0;
    CatalogElementsAction mine(&Model::Instance(), ElementGroupType::My, 20, 40, {GameElementType::Cards}, "ace", 12,
                               [&](const auto& entries) {
                                   // Copies the entries, because they are checked after the
                                   // callback has returned.
                                   page = entries;
                                   ++pages;
                               }, [&] { ++errors; });
    mine.Execute();
    // The reply arrives after Execute, so the test pumps until the callback has run or the wait
    // gives up.
    ASSERT_TRUE(test::PumpUntil([&] { return pages > 0; }));
    ASSERT_EQ(1u, page.size());
    EXPECT_EQ(4, page[0].PubilcId);
    const auto request = server.RequestsTo("/api/elements/My/12").at(0);
    EXPECT_EQ("POST", request.Method);
    // Looks for fragments of the body, which leaves the order of the fields and the other fields
    // open.
    for (const char* part : {"\"From\":20", "\"To\":40", "\"Search\":\"ace\""})
        EXPECT_NE(std::string::npos, request.Body.find(part)) << request.Body;

    CatalogElementsAction featured(&Model::Instance(), ElementGroupType::Featured, 0, 10, {}, "", std::nullopt,
                                   [&](const auto&) { ++pages; }, [&] { ++errors; });
    featured.Execute();
    ASSERT_TRUE(test::PumpUntil([&] { return errors > 0; }));
    // Still 1 from the first request: the failed one must run the error callback without
    // delivering a page.
    EXPECT_EQ(1, pages);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "BaseAction. Error: "));
    // Config lives on after this test, so it must not keep this test's logger.
    Config::Instance().SetLog(nullptr);
}

}  // namespace
}  // namespace cv
