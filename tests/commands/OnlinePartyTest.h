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
#include <vector>

#include "model/Game.h"
#include "model/GameParty.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "platform/http/HttpWebClientFactory.h"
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
