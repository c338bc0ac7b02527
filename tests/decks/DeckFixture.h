#pragma once
// A table whose current player (id 1, actor 1) may act, with a deck description loaded and a
// content id, in the scripted room (support/ScriptedRoom.h), whose master is the scripted
// peer `master` (player 2, actor 2): this client's deck requests come back to it unresolved.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/elements/Card.h"
#include "model/Config.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"
#include "service/records/BehaviourInfo.h"
#include "service/json/JsonConverterService.h"
#include "service/records/ManifestInfo.h"
#include "service/connection/RoomTable.h"
#include "support/CapturingLogger.h"
#include "support/ScriptedRoom.h"
#include "support/TestEvents.h"

namespace cv::test {

using Ids = std::vector<int32_t>;

class DeckFixture : public ::testing::Test {
protected:
    static constexpr int32_t kPlayerId = 1;
    static constexpr int32_t kMasterId = 2;
    static constexpr int64_t kTableId = 500;
    static constexpr int64_t kDeckElementId = 300;

    void SetUp() override {
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetLog(log);
        model = &Model::Instance();
        model->SetMode(ModelMode::Setup);
        model->SetContentId(kTableId);
        model->CurrentPlayer()->SetId(kPlayerId);
        model->CurrentPlayer()->SetIsMaster(false);
        room = std::make_unique<ScriptedRoom>(model);
        master = &room->AddPeer(2, kMasterId);
        master->User()->SetIsMaster(true);

        deckManifest = std::make_shared<ManifestInfo>();
        deckManifest->ElementId = kDeckElementId;
        deckManifest->PublicElementId = 301;
        deckManifest->ElementName = "Deck";
        deckManifest->ElementType = GameElementType::Decks;
        deckManifest->Scale = 2.5f;
        deckManifest->BoundingBox = std::make_shared<Vector3>(6, 9, 0.1f);
        deckManifest->Atlases.emplace(1);
        model->SetDeckManifest(deckManifest);

        events = std::make_shared<RecordingProcessor>();
        for (auto name : {"Model.Element.Added", "Model.Element.Removed", "Model.Element.Selected",
                          "Model.Deck.Validated", "Model.Deck.Invalidated"})
            EventManager::Instance().Subscribe(events, name);
    }
    void TearDown() override {
        EventManager::Instance().Unsubscribe(events);
        room.reset();
    }

    // A card with a service id (or, for a negative id, only a temporary one) in the model.
    std::shared_ptr<Card> AddCard(int32_t id) {
        auto card = std::make_shared<Card>();
        if (id > 0) card->SetId(id);
        else card->SetTemporarlyId(id);
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementId = 1000 + id;
        manifest->ElementType = GameElementType::Cards;
        card->SetManifest(manifest);
        card->SetBehaviour(std::make_shared<BehaviourInfo>());
        model->AddElementInternal(card, model->CurrentPlayer());
        return card;
    }
    std::vector<std::shared_ptr<Card>> AddCards(const Ids& ids) {
        std::vector<std::shared_ptr<Card>> cards;
        for (int32_t id : ids) cards.push_back(AddCard(id));
        return cards;
    }
    std::shared_ptr<Element> Find(int32_t id) const { return ModelExtensions::ElementById(model, id); }
    std::vector<std::shared_ptr<Deck>> Decks() const {
        std::vector<std::shared_ptr<Deck>> decks;
        for (const auto& element : model->Elements())
            if (auto deck = std::dynamic_pointer_cast<Deck>(element)) decks.push_back(deck);
        return decks;
    }
    // Delivers the queued events and returns the names of those delivered since the last call.
    std::vector<std::string> DrainEvents() {
        size_t seen = events->Count();
        EventManager::Instance().ProcessQueue();
        auto names = events->Names();
        return {names.begin() + static_cast<std::ptrdiff_t>(seen), names.end()};
    }
    // The messages this client sent with that code.
    std::vector<ScriptedRoom::Message> SentWith(NotificationCode code) const { return room->SentWith(code); }

    Model* model = nullptr;
    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    std::unique_ptr<ScriptedRoom> room;
    const ScriptedRoom::Peer* master = nullptr;
    std::shared_ptr<ManifestInfo> deckManifest;
    std::shared_ptr<RecordingProcessor> events;
};

}  // namespace cv::test
