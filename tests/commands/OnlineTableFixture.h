#pragma once
// A running online party for the element-state command tests: this client is player 7
// (actor 1) at seat 1, players 8 (actor 2) and 9 (actor 3) are scripted peers, and the web
// API is a local test server.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Card.h"
#include "model/Config.h"
#include "model/Deck.h"
#include "model/Game.h"
#include "model/GameParty.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "model/Player.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/BehaviourInfo.h"
#include "service/ManifestInfo.h"
#include "support/HttpPump.h"
#include "support/PartyStateEntries.h"
#include "support/ScriptedRoom.h"
#include "support/TestHttpServer.h"

namespace cv::test {

class OnlineTableFixture : public ::testing::Test {
protected:
    static constexpr int32_t kMe = 7;
    static constexpr int32_t kPeer = 8;
    static constexpr int32_t kThird = 9;
    static constexpr const char* kSavePath = "/api/tables/500/party/current/state/update";

    void SetUp() override {
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Game);
        model.SetContentId(500);
        model.UpdateCurrentPlayerId(kMe);
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, kMe);
        model.InitializeGame(nullptr, nullptr, nullptr, 1, GamePartyStatus::Playing, DateTime{}, {});
        room = std::make_unique<ScriptedRoom>(&model);
        peer = &room->AddPeer(2, kPeer);
        third = &room->AddPeer(3, kThird);
    }
    void TearDown() override { room.reset(); }

    // An element of kind T with a description of that type, added to the model.
    template <class T>
    std::shared_ptr<T> Place(GameElementType type, std::optional<int32_t> id, int32_t temporaryId = -1) {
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
    std::shared_ptr<Card> PlaceCard(std::optional<int32_t> id, int32_t temporaryId = -1) {
        return Place<Card>(GameElementType::Cards, id, temporaryId);
    }
    // A deck holding the cards of the given ids (made here), in that order.
    std::shared_ptr<Deck> PlaceDeck(std::optional<int32_t> id, const std::vector<int32_t>& members,
                                    int32_t temporaryId = -1) {
        for (int32_t member : members) PlaceCard(member);
        auto deck = Place<Deck>(GameElementType::Decks, id, temporaryId);
        deck->DeckState()->SetElements(members);
        return deck;
    }

    // The party-state saves that reached the server once `count` of them have arrived.
    std::vector<PartyStateEntry> SaveEntries(size_t index = 0) {
        EXPECT_TRUE(PumpUntil([&] { return server.RequestsTo(kSavePath).size() > index; }));
        auto saves = server.RequestsTo(kSavePath);
        if (saves.size() <= index) return {};
        EXPECT_EQ("POST", saves[index].Method);
        return PartyStateEntries(saves[index].Body);
    }
    std::vector<RecordedRequest> SavesAfterPump() {
        PumpFor(30);
        return server.RequestsTo(kSavePath);
    }
    // A received room message from a peer, as its client would have built it.
    static RoomTable Answer(RoomTable request, bool accepted = true) {
        request.Set(22, RoomValue(true));
        request.Set(23, RoomValue(accepted));
        return request;
    }

    ModelEnvironment env;
    TestHttpServer server;
    Model& model = Model::Instance();
    std::unique_ptr<ScriptedRoom> room;
    const ScriptedRoom::Peer* peer = nullptr;
    const ScriptedRoom::Peer* third = nullptr;
};

}  // namespace cv::test
