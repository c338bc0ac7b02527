#pragma once
// Opens a running online party for tests of the commands: the web API is the test server,
// the model is at table `tableId` in mode Game with a Playing party, and `playerId` is the
// local player. Seats and peers are the test's own:
//
//   test::OpenOnlineParty(model, server, 7);          // table 500
//   model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 7);
//   ScriptedRoom room(&model);
#include <cstdint>

#include "model/Config.h"
#include "model/Model.h"
#include "platform/http/HttpWebClientFactory.h"
#include "support/TestHttpServer.h"

namespace cv::test {

inline void OpenOnlineParty(Model& model, const TestHttpServer& server, int32_t playerId, int64_t tableId = 500) {
    Config::Instance().SetApiUrl(server.Url("/api/"));
    Config::Instance().SetRequestTimeout(5);
    HttpWebClientFactory::Install();
    model.SetMode(ModelMode::Game);
    model.SetContentId(tableId);
    model.UpdateCurrentPlayerId(playerId);
    model.InitializeGame(nullptr, nullptr, nullptr, 1, GamePartyStatus::Playing, DateTime{}, {});
}

}  // namespace cv::test
