#pragma once
// The online party of OnlinePartyTest with what the element-state command tests add: cards,
// decks with their member cards, the entries of one save, and a peer's answer to a request.
#include <memory>
#include <optional>
#include <vector>

#include "support/OnlinePartyTest.h"
#include "model/elements/Card.h"
#include "model/containers/Deck.h"
#include "service/connection/RoomTable.h"
#include "support/PartyStateEntries.h"

namespace cv::test {

class ElementStateFixture : public OnlinePartyTest {
protected:
    std::shared_ptr<Card> PlaceCard(std::optional<int32_t> id, int32_t temporaryId = -1) {
        return PlaceElement<Card>(GameElementType::Cards, id, temporaryId);
    }
    // A deck holding new cards of the given ids, in that order.
    std::shared_ptr<Deck> PlaceDeck(std::optional<int32_t> id, const std::vector<int32_t>& members,
                                    int32_t temporaryId = -1) {
        for (int32_t member : members) PlaceCard(member);
        auto deck = PlaceElement<Deck>(GameElementType::Decks, id, temporaryId);
        deck->DeckState()->SetElements(members);
        return deck;
    }
    // The entries of save number `index` (from 0), once it has arrived.
    std::vector<PartyStateEntry> SaveEntries(size_t index = 0) {
        EXPECT_TRUE(PumpUntil([&] { return server.RequestsTo(kSavePath).size() > index; }));
        auto saves = server.RequestsTo(kSavePath);
        if (saves.size() <= index) return {};
        EXPECT_EQ("POST", saves[index].Method);
        return PartyStateEntries(saves[index].Body);
    }
    // The master's answer to a request: the request's own table, resolved.
    static RoomTable Answer(RoomTable request, bool accepted = true) {
        request.Set(22, RoomValue(true));
        request.Set(23, RoomValue(accepted));
        return request;
    }
};

}  // namespace cv::test
