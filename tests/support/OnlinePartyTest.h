#pragma once
// The table the command tests play at: a running online party at table 500. This client is
// player `me` (actor 1) at seat 1; players `peerId` (actor 2) and `thirdId` (actor 3) are
// scripted peers (support/ScriptedRoom.h); the web API is a local test server.
//
//   class MyTest : public test::OnlinePartyTest {};
//   TEST_F(MyTest, X) { peer->Send(code, data); ... SavesAfterPump(); }
//
// A fixture that plays the table from another seat sets `me`, `peerId` or `thirdId` before
// calling SetUp.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/events/EventManager.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"
#include "support/HttpPump.h"
#include "support/ScriptedRoom.h"
#include "support/TestHttpServer.h"

namespace cv::test {

class OnlinePartyTest : public ::testing::Test {
protected:
    static constexpr const char* kSavePath = "/api/tables/500/party/current/state/update";

    void SetUp() override {
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Game);
        model.SetContentId(500);
        model.UpdateCurrentPlayerId(me);
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, me);
        model.InitializeGame(nullptr, nullptr, nullptr, 1, GamePartyStatus::Playing, DateTime{}, {});
        room = std::make_unique<ScriptedRoom>(&model);
        peer = &room->AddPeer(2, peerId);
        third = &room->AddPeer(3, thirdId);
    }
    void TearDown() override { room.reset(); }

    // An element of kind T with a description of that type and a default behaviour, added
    // to the model (the events of the addition are drained).
    template <class T>
    std::shared_ptr<T> PlaceElement(GameElementType type, std::optional<int32_t> id, int32_t temporaryId = -1) {
        auto element = std::make_shared<T>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = type;
        element->SetManifest(manifest);
        element->SetBehaviour(std::make_shared<BehaviourInfo>());
        element->SetTemporarlyId(temporaryId);
        element->SetId(id);
        model.AddElementInternal(element, model.CurrentPlayer());
        EventManager::Instance().ProcessQueue();
        return element;
    }
    // Marks one player as the room's master, and nobody else.
    void MakeMaster(const std::shared_ptr<Player>& player) {
        for (const auto& p : model.Players()) p->SetIsMaster(p == player);
    }

    // The party-state saves, after giving any that were started time to arrive.
    std::vector<RecordedRequest> SavesAfterPump() {
        PumpFor(30);
        return server.RequestsTo(kSavePath);
    }

    int32_t me = 7;
    int32_t peerId = 8;
    int32_t thirdId = 9;
    ModelEnvironment env;
    TestHttpServer server;
    Model& model = Model::Instance();
    std::unique_ptr<ScriptedRoom> room;
    const ScriptedRoom::Peer* peer = nullptr;
    const ScriptedRoom::Peer* third = nullptr;
};

}  // namespace cv::test
