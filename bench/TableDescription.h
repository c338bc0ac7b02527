#pragma once
// The benchmarks' generated table: a table and party description of about `count` elements
// (decks of 50 cards, bags of tokens, counters, dice), served by the benchmarks' web factory
// and loaded into the model through the online table loader.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "ServingFactory.h"
#include "commands/table/LoadTableAction.h"
#include "model/events/EventManager.h"
#include "model/Model.h"

namespace cv::bench {

inline constexpr int64_t TableId = 42;
constexpr int32_t CardKinds = 50;

inline std::string Position(int64_t i) {
    // Rounded to three decimals, as the client writes them.
    return R"(\"Position\":{\"X\":)" + std::to_string(i % 97) + "." + std::to_string(i % 1000) + R"(,\"Y\":0.05,\"Z\":-)" +
           std::to_string(i % 53) + "." + std::to_string((i * 7) % 1000) + "}";
}

// A description of about `count` elements: a table, decks of 50 cards (half the elements),
// bags of 20 tokens, and counters and dice for the rest.
inline std::string TableDescription(int64_t count) {
    const int64_t decks = std::max<int64_t>(1, count / 100);
    const int64_t bags = std::max<int64_t>(1, count / 200);
    const int64_t rest = std::max<int64_t>(2, count - 1 - decks * 51 - bags * 21);
    std::string text = R"({"Manifest": [{"ElementId": 700, "PublicElementId": 70, "ElementName": "Table", "ElementType": 40},)";
    for (int32_t k = 0; k < CardKinds; ++k)
        text += R"({"ElementId": )" + std::to_string(1000 + k) + R"(, "PublicElementId": )" + std::to_string(100 + k) +
                R"(, "ElementName": "Card )" + std::to_string(k) + R"(", "ElementType": 1, "Representation": 10},)";
    text += R"({"ElementId": 300, "PublicElementId": 30, "ElementName": "Deck", "ElementType": 50, "Representation": 10},
        {"ElementId": 600, "PublicElementId": 60, "ElementName": "Bag", "ElementType": 14},
        {"ElementId": 610, "PublicElementId": 61, "ElementName": "Token", "ElementType": 3},
        {"ElementId": 400, "PublicElementId": 40, "ElementName": "Score", "ElementType": 47},
        {"ElementId": 500, "PublicElementId": 50, "ElementName": "Die", "ElementType": 22, "DiceType": 6}],
      "ElementsBehaviour": [{"PublicElementId": 100, "Behaviour": {"AllowFlip": true}},
                            {"PublicElementId": 60, "Behaviour": {"AllowPutToBag": false}}],
      "Elements": [{"GameSetupElementId": 1, "ElementId": 700, "Properties": ""})";
    int64_t id = 1;
    auto element = [&](int32_t elementId, const std::string& properties) {
        text += R"(,{"GameSetupElementId": )" + std::to_string(++id) + R"(, "ElementId": )" + std::to_string(elementId) +
                R"(, "Properties": "{)" + properties + R"(}"})";
        return id;
    };
    auto group = [&](int32_t containerElementId, int64_t size, auto&& member) {
        const int64_t first = id + 1;
        for (int64_t m = 0; m < size; ++m) member(m, first + size);  // the container follows its members
        std::string members;
        for (int64_t m = first; m < first + size; ++m) {
            if (m != first) members += ',';
            members += std::to_string(m);
        }
        element(containerElementId, Position(id) + R"(,\"Elements\":[)" + members + "]");
    };
    for (int64_t d = 0; d < decks; ++d)
        group(300, 50, [&](int64_t m, int64_t deck) {
            element(1000 + static_cast<int32_t>(m % CardKinds),
                    Position(id) + R"(,\"Rotation\":{\"Z\":180},\"DeckId\":)" + std::to_string(deck));
        });
    for (int64_t b = 0; b < bags; ++b)
        group(600, 20, [&](int64_t, int64_t bag) { element(610, R"(\"DeckId\":)" + std::to_string(bag)); });
    for (int64_t c = 0; c < rest; ++c) {
        if (c % 2)
            element(500, Position(id) + R"(,\"Rotation\":{\"X\":90,\"Y\":45.5},\"BottomFace\":)" + std::to_string(1 + c % 6));
        else
            element(400, Position(id) + R"(,\"CounterValue\":)" + std::to_string(c % 20));
    }
    text += R"(],
      "Seats": [{"Position": 1, "Color": 1, "Elements": [], "PlayerId": 7}, {"Position": 2, "Color": 2, "Elements": []}],
      "Players": [{"UserId": 7, "DisplayName": "Ann"}],
      "GameTableId": 42, "GamePartyId": 4200, "Status": 15,
      "SetupId": 5, "SetupPublicId": 55, "SetupName": "Standard", "GameName": "Castles", "PlayersMin": 2, "PlayersMax": 4,
      "TurnbasedInfo": {"Mode": 2, "Steps": [{"Name": "Play", "TurnControlType": 2, "TurnByTurnControl": {"TurnsDirection": 1}}]},
      "TurnbasedStateInfo": {"CurrentStepIdx": 0, "CurrentPlayerColor": 1},
      "HostUserId": 7, "HostUserName": "Ann"})";
    return text;
}

inline void Prepare(int64_t count) { ServingFactory::Instance().Serve(TableDescription(count)); }

// One load of the served table: the request answered at once, the reply read, the model
// built, the announcements delivered.
inline void LoadTable() {
    auto& model = cv::Model::Instance();
    std::make_shared<cv::LoadTableAction>(&model, TableId)->Execute();
    cv::EventManager::Instance().ProcessQueue();
}

}  // namespace cv::bench
