#pragma once
// The table of the tests of other players' actions: the element fixture with the real scene
// facade, element factory and scene utilities, a scene view whose input and frame signals the
// test dispatches, keys the test holds, a local cursor that records what it shows, a routine
// runner that runs with the frames, and an online party in the game mode: this client is
// player `me` at the Blue seat, `peer` a scripted player (support/ScriptedRoom.h) at the Red
// seat. Cards, decks and counters are placed in the model and given their scene objects as
// the creation queue would.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ElementTestSupport.h"
#include "TableKeys.h"
#include "TableView.h"
#include "core/RoutineRunner.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/containers/Deck.h"
#include "model/elements/Card.h"
#include "model/events/EventManager.h"
#include "model/players/GameParty.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/states/ContainerStateInfo.h"
#include "platform/http/HttpWebClientFactory.h"
#include "scene/GameElements.h"
#include "scene/GameScene.h"
#include "scene/SceneUtil.h"
#include "scene/elements/ElementFactory.h"
#include "scene/view/ISceneView.h"
#include "service/records/BehaviourInfo.h"
#include "support/RecordingLocalCursor.h"
#include "support/ScriptedRoom.h"
#include "support/TestHttpServer.h"

namespace cv::test {

class PlayersTableFixture : public ElementFixture {
protected:
    static constexpr int32_t me = 7;
    static constexpr int32_t peerId = 8;

    void SetUp() override {
        ElementFixture::SetUp();
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Game);
        model.SetContentId(500);
        model.UpdateCurrentPlayerId(me);
        mySeat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, me);
        peerSeat = model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, peerId);
        model.InitializeGame(nullptr, nullptr, nullptr, 1, GamePartyStatus::Playing, DateTime{}, {});
        room = std::make_unique<ScriptedRoom>(&model);
        peer = &room->AddPeer(2, peerId);
        if (model.CurrentPlayer()) model.CurrentPlayer()->SetSeat(mySeat);
        peer->User()->SetSeat(peerSeat);

        factory.Init();
        scene->Domain = &model;
        scene->Meshes = meshFactory.get();
        scene->Resources = resources.get();
        scene->Factory = &factory;
        scene->Input = &keys;
        scene->Cursor = &cursor;
        scene->Audio = audio.get();
        runner = std::make_shared<RoutineRunner>(GameObject::Create("context"));
        scene->RoutineRunnerService = runner.get();
        util = std::make_shared<SceneUtil>(&model, scene.get(), &keys, resources.get(), nullptr);
        scene->SceneUtil = util.get();
        scene->InitGameScene();
        viewObject = GameObject::Create("view");
        view = viewObject->AddComponent<TableView>();
    }
    void TearDown() override {
        scene->Dispose();
        room.reset();
        model.SetMode(ModelMode::Undefined);
        ElementFixture::TearDown();
    }

    // An element of kind T with a flat description of the type, in the model and the scene.
    template <class T>
    std::shared_ptr<T> Place(GameElementType type, int32_t id, const Vec3& at = Vec3(0)) {
        auto manifest = FlatManifest(type);
        manifest->ElementId = 100 + id;
        auto element = std::make_shared<T>();
        element->SetManifest(manifest);
        element->SetBehaviour(std::make_shared<BehaviourInfo>());
        element->SetId(id);
        element->State()->SetPosition(Vector3(at.x, at.y, at.z));
        model.AddElementInternal(element, nullptr);
        EventManager::Instance().ProcessQueue();
        return element;
    }
    SceneElement* Show(const std::shared_ptr<Element>& element) { return scene->Registry().Add(element).get(); }
    SceneElement* PlaceCard(int32_t id, const Vec3& at = Vec3(0)) { return Show(Place<Card>(GameElementType::Cards, id, at)); }
    // A deck of new cards of the given ids, in that order; the cards get scene objects too.
    SceneElement* PlaceDeck(int32_t id, const std::vector<int32_t>& members, const Vec3& at = Vec3(0)) {
        std::vector<std::shared_ptr<Element>> cards;
        for (int32_t member : members) {
            auto card = Place<Card>(GameElementType::Cards, member, at);
            card->State()->SetDeckId(id);
            cards.push_back(card);
        }
        auto deck = Place<Deck>(GameElementType::Decks, id, at);
        deck->DeckState()->SetElements(members);
        for (const auto& card : cards) Show(card);
        return Show(deck);
    }
    SceneElement* ObjectOf(int32_t id) const { return scene->Registry().GetById(id); }
    void Drain() { EventManager::Instance().ProcessQueue(); }

    TestHttpServer server;
    Model& model = Model::Instance();
    std::shared_ptr<Seat> mySeat, peerSeat;
    std::unique_ptr<ScriptedRoom> room;
    const ScriptedRoom::Peer* peer = nullptr;
    ElementFactory factory;
    TableKeys keys;
    RecordingLocalCursor cursor;
    std::shared_ptr<GameScene> scene = std::make_shared<GameScene>();
    std::shared_ptr<SceneUtil> util;
    std::shared_ptr<RoutineRunner> runner;
    std::shared_ptr<GameObject> viewObject;
    std::shared_ptr<TableView> view;
};

}  // namespace cv::test
