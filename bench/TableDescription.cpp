/*
 * Writes the JSON text of a table of a given size and drives it through the model's own load path.
 * A TableMix supplies the element kinds, TableDescription lays them out as decks, bags and loose
 * elements under running ids, and Prepare hands the text to the process-wide ServingFactory that
 * answers the load. LoadTable and UnloadTable work on the shared Model, EventManager and
 * LastResponse, so a run goes Prepare, LoadTable, UnloadTable, and repeated loads clear the
 * elements in between.
 */
#include "TableDescription.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "ServingFactory.h"
#include "commands/table/BaseTableAction.h"
#include "commands/table/LoadTableAction.h"
#include "model/events/EventManager.h"
#include "model/Model.h"

namespace cv::bench {
namespace {

constexpr int64_t CardType = 1, TokenType = 3, BagType = 14, DiceType = 22, CounterType = 47, DeckType = 50;
// As many kinds as a deck has cards, so in the standard mix a deck holds every kind once.
constexpr int32_t CardKinds = 50;
constexpr int64_t DeckSize = 50, BagSize = 20;

// `more` goes in verbatim before the closing brace, so it has to bring its own leading comma.
// `name` is not escaped and must hold no quote or backslash.
ElementKind Kind(int64_t id, int64_t publicId, const std::string& name, int64_t type, const std::string& more = "") {
    return {id, static_cast<int32_t>(type),
            R"({"ElementId": )" + std::to_string(id) + R"(, "PublicElementId": )" + std::to_string(publicId) +
                R"(, "ElementName": ")" + name + R"(", "ElementType": )" + std::to_string(type) + more + "}"};
}

// The smallest prime at or above n, so that the grid below spreads the elements over every
// place of the table.
int64_t PrimeFrom(int64_t n) {
    // Trial division up to the root of p: 48 gives 53, 97 gives itself, and anything below 2 gives
    // 2.
    for (int64_t p = std::max<int64_t>(n, 2);; ++p) {
        bool prime = true;
        for (int64_t d = 2; d * d <= p && prime; ++d) prime = p % d != 0;
        if (prime) return p;
    }
}

// The place of element i on a table of `count`: two primes of the table's sides step it
// over every place, with a fraction that tells neighbours apart.
std::string Position(int64_t i, int64_t count) {
    const TableArea area = AreaFor(count);
    // Two different primes share no factor, so the pair of remainders repeats only after across *
    // along steps: at 2,000 elements the sides are 97 and 53, which makes 5,141 places. Element
    // 100 there lies at X 3.100 and Z -47.700.
    const int64_t across = PrimeFrom(static_cast<int64_t>(area.Width)), along = PrimeFrom(static_cast<int64_t>(area.Depth));
    // Rounded to three decimals, as the client writes them.
    return R"(\"Position\":{\"X\":)" + std::to_string(i % across) + "." + std::to_string(i % 1000) + R"(,\"Y\":0.05,\"Z\":-)" +
           std::to_string(i % along) + "." + std::to_string((i * 7) % 1000) + "}";
}

// What the state of a loose element of a kind holds beside its place.
std::string LooseState(const ElementKind& kind, int64_t c) {
    // The fragment opens with a comma because it follows the position, and its quotes stay escaped
    // because Properties is a JSON text inside a JSON string. Faces run from 1 to 6: c = 7 gives
    // 2.
    if (kind.ElementType == DiceType) return R"(,\"Rotation\":{\"X\":90,\"Y\":45.5},\"BottomFace\":)" + std::to_string(1 + c % 6);
    if (kind.ElementType == CounterType) return R"(,\"CounterValue\":)" + std::to_string(c % 20);
    return "";
}

}  // namespace

TableArea AreaFor(int64_t count) {
    // Area grows with the count, so each side grows with its root: 8,000 elements give a scale of
    // 2 and a table of 194 x 106. A count below 1 is taken as 1.
    const float scale = std::sqrt(static_cast<float>(std::max<int64_t>(count, 1)) / 2000.0f);
    return {97.0f * scale, 53.0f * scale};
}

TableMix TableMix::Standard() {
    TableMix mix;
    // The behaviours listed in TableDescription name public id 100, the first card here, and 60,
    // the bag, so these numbers have to change together.
    for (int32_t k = 0; k < CardKinds; ++k)
        mix.Cards.push_back(Kind(1000 + k, 100 + k, "Card " + std::to_string(k), CardType, R"(, "Representation": 10)"));
    mix.Deck = Kind(300, 30, "Deck", DeckType, R"(, "Representation": 10)");
    mix.Bag = Kind(600, 60, "Bag", BagType);
    mix.BagToken = Kind(610, 61, "Token", TokenType);
    mix.Loose = {Kind(400, 40, "Score", CounterType), Kind(500, 50, "Die", DiceType, R"(, "DiceType": 6)")};
    return mix;
}

TableMix TableMix::FromElementFiles(const std::vector<std::string>& paths) {
    const TableMix standard = Standard();
    TableMix mix;
    for (const std::string& path : paths) {
        std::ifstream file(path);
        if (!file) throw std::runtime_error("no element file " + path);
        const auto reply = nlohmann::json::parse(file);
        // A reply without the list, or a kind without an ElementId, throws; a kind without a type
        // gets 0 and lies loose. A later deck or bag replaces an earlier one, while the first
        // token goes into the bags and further tokens lie loose.
        for (const auto& manifest : reply.at("Manifest")) {
            ElementKind kind{manifest.at("ElementId").get<int64_t>(), manifest.value("ElementType", 0), manifest.dump()};
            if (kind.ElementType == CardType) mix.Cards.push_back(kind);
            else if (kind.ElementType == DeckType) mix.Deck = kind;
            else if (kind.ElementType == BagType) mix.Bag = kind;
            else if (kind.ElementType == TokenType && mix.BagToken.Manifest.empty()) mix.BagToken = kind;
            else mix.Loose.push_back(kind);
        }
    }
    if (mix.Cards.empty()) mix.Cards = standard.Cards;
    // An empty Manifest marks a role that no file filled.
    if (mix.Deck.Manifest.empty()) mix.Deck = standard.Deck;
    if (mix.Bag.Manifest.empty()) mix.Bag = standard.Bag;
    if (mix.BagToken.Manifest.empty()) mix.BagToken = standard.BagToken;
    if (mix.Loose.empty()) mix.Loose = standard.Loose;
    return mix;
}

std::string TableDescription(int64_t count, const TableMix& mix) {
    // At 2,000 this makes 20 decks and 10 bags, and 2000 - 1 - 20 * 51 - 10 * 21 = 769 loose
    // elements, 2,000 in all with the table itself. The lower bounds mean that even a count of 1
    // yields 75 elements.
    const int64_t decks = std::max<int64_t>(1, count / (2 * DeckSize));
    const int64_t bags = std::max<int64_t>(1, count / (10 * BagSize));
    const int64_t rest = std::max<int64_t>(2, count - 1 - decks * (DeckSize + 1) - bags * (BagSize + 1));
    std::string text = R"({"Manifest": [{"ElementId": 700, "PublicElementId": 70, "ElementName": "Table", "ElementType": 40})";
    auto describe = [&](const ElementKind& kind) { text += "," + kind.Manifest; };
    for (const auto& card : mix.Cards) describe(card);
    describe(mix.Deck);
    describe(mix.Bag);
    describe(mix.BagToken);
    for (const auto& loose : mix.Loose) describe(loose);
    text += R"(],
      "ElementsBehaviour": [{"PublicElementId": 100, "Behaviour": {"AllowFlip": true}},
                            {"PublicElementId": 60, "Behaviour": {"AllowPutToBag": false}}],
      "Elements": [{"GameSetupElementId": 1, "ElementId": 700, "Properties": ""})";
    int64_t id = 1;
    // The table is id 1, so the first call here writes id 2. Callers build their properties before
    // the id is raised, so a Position(id, count) argument uses the id of the element before.
    auto element = [&](int64_t elementId, const std::string& properties) {
        text += R"(,{"GameSetupElementId": )" + std::to_string(++id) + R"(, "ElementId": )" + std::to_string(elementId) +
                R"(, "Properties": "{)" + properties + R"(}"})";
        return id;
    };
    // Members need the container's id before it exists, so it is worked out ahead: the first
    // deck's cards are 2 to 51 and the deck is 52. This holds only while `member` adds exactly one
    // element per call.
    auto group = [&](int64_t containerElementId, int64_t size, auto&& member) {
        const int64_t first = id + 1;
        for (int64_t m = 0; m < size; ++m) member(m, first + size);  // the container follows its members
        std::string members;
        for (int64_t m = first; m < first + size; ++m) {
            if (m != first) members += ',';
            members += std::to_string(m);
        }
        element(containerElementId, Position(id, count) + R"(,\"Elements\":[)" + members + "]");
    };
    for (int64_t d = 0; d < decks; ++d)
        group(mix.Deck.ElementId, DeckSize, [&](int64_t m, int64_t deck) {
            element(mix.Cards[static_cast<size_t>(m) % mix.Cards.size()].ElementId,
                    Position(id, count) + R"(,\"Rotation\":{\"Z\":180},\"DeckId\":)" + std::to_string(deck));
        });
    for (int64_t b = 0; b < bags; ++b)
        group(mix.Bag.ElementId, BagSize, [&](int64_t, int64_t bag) { element(mix.BagToken.ElementId, R"(\"DeckId\":)" + std::to_string(bag)); });
    for (int64_t c = 0; c < rest; ++c) {
        const ElementKind& kind = mix.Loose[static_cast<size_t>(c) % mix.Loose.size()];
        element(kind.ElementId, Position(id, count) + LooseState(kind, c));
    }
    // GameTableId equals TableId, the table that LoadTable asks for, and user 7 is the seated
    // player, the listed player and the host alike.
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

void Prepare(int64_t count, const TableMix& mix) { ServingFactory::Instance().Serve(TableDescription(count, mix)); }

void LoadTable() {
    auto& model = cv::Model::Instance();
    std::make_shared<cv::LoadTableAction>(&model, TableId)->Execute();
    // Delivering the queue here makes the announcements part of the load that raised them.
    cv::EventManager::Instance().ProcessQueue();
}

void UnloadTable() {
    auto& model = cv::Model::Instance();
    model.Clear();
    model.SetMode(ModelMode::Undefined);
    // Runs after the clearing and the mode change, so whatever they queue is delivered now and not
    // during the next benchmark's load.
    cv::EventManager::Instance().ProcessQueue();
    BaseTableAction::LastResponse.reset();
}

}  // namespace cv::bench
