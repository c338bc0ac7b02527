// The setup editor's save and save-and-publish against the recording test HTTP server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/table/SaveAndPublishSetupAction.h"
#include "commands/table/SaveSetupAction.h"
#include "model/elements/Card.h"
#include "model/containers/Deck.h"
#include "model/states/ElementStateInfo.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/players/Seat.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"
#include "support/HttpPump.h"
#include "support/TestHttpServer.h"

namespace cv::test {
namespace {

using Code = Model::SystemNotificationCode;
// The 55 is the setup's PublicId from SetUp(), not the content id 5, so a save addressed with the
// wrong id never shows up under this path and the request checks fail.
constexpr const char* kSavePath = "/api/setups/55/save";

class SetupSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Setup);
        model.SetContentId(5);
        auto setup = std::make_shared<Model::SetupInfo>();
        setup->PublicId = 55;
        setup->AllowHand = true;
        setup->ZeroCamera = "{\"Zoom\":1}";
        model.SetSetup(setup);
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, std::nullopt);
    }

    // The manifest, behaviour and ids are set before the element enters the model. Passing nullopt
    // as `id` gives an element that has only its temporary id, like one not saved yet.
    std::shared_ptr<Element> Add(std::shared_ptr<Element> element, std::optional<int32_t> id, int32_t temporaryId,
                                 int64_t manifestId) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementId = manifestId;
        element->SetManifest(manifest);
        element->SetBehaviour(std::make_shared<BehaviourInfo>());
        element->SetTemporarlyId(temporaryId);
        element->SetId(id);
        model.AddElementInternal(element, model.CurrentPlayer());
        return element;
    }
    // The codes of the queued system notifications.
    std::vector<Code> Notices() {
        std::vector<Code> codes;
        // Draining empties the queue, so each notification is returned once and a second call sees
        // only what came after the first.
        for (const auto& e : tap.DrainQueued())
            codes.push_back(std::static_pointer_cast<Model::Events::SystemNotificationEvent>(e)->Args().Code);
        return codes;
    }
    // Waits in two stages: for the request to reach the server, then for a notification to follow
    // from its reply. The first stage counts every save since the test began, so from the second
    // save on it passes at once and the caller has to wait for the higher count itself.
    std::vector<Code> NoticesAfterReply() {
        PumpUntil([&] { return server.RequestsTo(kSavePath).size() >= 1; });
        std::vector<Code> codes;
        PumpUntil([&] {
            auto more = Notices();
            // Codes are collected across pump rounds because Notices() has already taken them off
            // the queue.
            codes.insert(codes.end(), more.begin(), more.end());
            return !codes.empty();
        });
        return codes;
    }

    // Members are built in this order and destroyed in reverse, so the environment is there before
    // the model is first used and outlives the server and the tap.
    ModelEnvironment env;
    TestHttpServer server;
    Model& model = Model::Instance();
    EventTap tap{"Model.System.Notification"};
};

TEST_F(SetupSaveTest, ElementsSeatsAndSettingsAreSavedAndTheOutcomeAnnounced) {
    auto card = Add(std::make_shared<Card>(), 3, -1, 100);
    card->State()->SetSeat(1);
    auto temporary = Add(std::make_shared<Card>(), std::nullopt, -2, 100);
    Add(std::make_shared<Deck>(), 4, -3, 300);  // no members: left out
    model.Seats()[0]->AddElementsInternal(std::vector<std::shared_ptr<Element>>{card, temporary});
    // Drops whatever was queued while the elements were added, so the next check sees only what
    // the save announces.
    tap.DrainQueued();

    std::make_shared<SaveSetupAction>(&model)->Execute();
    // No reply is scripted for this path, so the server answers 200 with an empty body, and that
    // is enough to count as saved.
    EXPECT_EQ(NoticesAfterReply(), (std::vector<Code>{Code::SetupSaved}));
    auto requests = server.RequestsTo(kSavePath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    auto body = nlohmann::json::parse(requests[0].Body);
    EXPECT_EQ(body["Settings"]["AllowHand"], true);
    ASSERT_EQ(body["Elements"].size(), 2u);
    EXPECT_EQ(body["Elements"][0]["GameSetupElementId"], 3);
    EXPECT_EQ(body["Elements"][0]["ElementId"], 100);
    // Without an id the element is sent under its temporary one, here -2, while the card above
    // goes out as 3.
    EXPECT_EQ(body["Elements"][1]["GameSetupElementId"], -2);
    ASSERT_EQ(body["Seats"].size(), 1u);
    EXPECT_EQ(body["Seats"][0]["Position"], 1);
    EXPECT_EQ(body["Seats"][0]["Elements"], nlohmann::json::array({3}));  // the temporary card is left out
    EXPECT_EQ(body["ZeroCamera"], "{\"Zoom\":1}");
    // Holds both when the field is absent and when it is false.
    EXPECT_FALSE(body.value("Publish", false));

    std::make_shared<SaveAndPublishSetupAction>(&model)->Execute();
    // The first save already satisfies the wait for one request, so the second is awaited here.
    PumpUntil([&] { return server.RequestsTo(kSavePath).size() >= 2; });
    EXPECT_EQ(NoticesAfterReply(), (std::vector<Code>{Code::SetupSavedAndPublished}));
    EXPECT_EQ(nlohmann::json::parse(server.RequestsTo(kSavePath)[1].Body)["Publish"], true);
}

TEST_F(SetupSaveTest, NothingToSaveOrAFailedRequestIsAFailedSave) {
    Add(std::make_shared<Deck>(), 4, -3, 300);
    std::make_shared<SaveSetupAction>(&model)->Execute();
    // Read without pumping: with only an empty deck to save, the failure must be announced before
    // Execute() returns.
    EXPECT_EQ(Notices(), (std::vector<Code>{Code::SetupSaveFailed}));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Failed to save setup. Setup has no elements. Setup: '5'"));

    Add(std::make_shared<Card>(), 3, -1, 100);
    server.Script(kSavePath, ScriptedReply::WithStatus(500));
    std::make_shared<SaveSetupAction>(&model)->Execute();
    EXPECT_EQ(NoticesAfterReply(), (std::vector<Code>{Code::SetupSaveFailed}));

    // Outside setup mode nothing happens.
    model.SetMode(ModelMode::Game);
    std::make_shared<SaveSetupAction>(&model)->Execute();
    // There is no event to wait for, so a fixed time is pumped to let an unwanted request or
    // notification appear.
    PumpFor(30);
    EXPECT_TRUE(Notices().empty());
    // The one request is the save answered with 500; neither the empty setup nor the save in game
    // mode sent any.
    EXPECT_EQ(server.RequestsTo(kSavePath).size(), 1u);
}

}  // namespace
}  // namespace cv::test
