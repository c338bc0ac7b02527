/*
 * Builds answer lines as plain text from the current state of the model, changing nothing in it.
 * State, Players and Turn each compose one line, with Pose and Joined for the parts that hold
 * several values. Every coordinate passes through Number, so the float rules sit in one place.
 */
#include "client/ScriptLines.h"

#include <cmath>
#include <memory>

#include "model/Model.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "model/players/TurnControl.h"
#include "model/states/ElementStateInfo.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/json/JsonWriter.h"

namespace cv {

std::string ScriptLines::Number(float value) {
    // JSON has no form for NaN or the infinities, so they get their words before the writer sees
    // the value.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // -0 and 0 are the same pose.
    if (value == 0) value = 0;
    std::string text;
    JsonWriter(text).Float(value);
    return text;
}

std::string ScriptLines::Pose(const Vector3& v) { return Number(v.X) + "," + Number(v.Y) + "," + Number(v.Z); }

std::string ScriptLines::Joined(const std::vector<int32_t>& values) {
    std::string out;
    // The separator depends on what is already written: 3 and 5 give "3,5", and an empty list
    // gives an empty string.
    for (const auto& v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

std::string ScriptLines::State(const Element& element) {
    auto state = element.State();
    std::string line = "state " + std::to_string(element.Id()) + " pos=" + Pose(state->Position()) +
                       " rot=" + Pose(state->Rotation());
    if (state->DeckId()) line += " deck=" + std::to_string(*state->DeckId());
    // An empty deck still prints " members=", which tells it from an element that is no deck.
    if (auto* deck = dynamic_cast<const Deck*>(&element)) line += " members=" + Joined(deck->DeckState()->Elements());
    return line;
}

std::string ScriptLines::Players(const Model& model) {
    std::vector<int32_t> online;
    int32_t master = 0;
    // A player who left keeps the flag the room last gave them: the master is the online one.
    for (const auto& player : model.Players()) {
        // With player 1 offline but still flagged and player 2 online and flagged, the line reads
        // "master=2 online=2".
        if (!player->IsOnline()) continue;
        online.push_back(player->Id());
        if (player->IsMaster()) master = player->Id();
    }
    const int32_t me = model.CurrentPlayer() ? model.CurrentPlayer()->Id() : 0;
    return "players me=" + std::to_string(me) + " master=" + std::to_string(master) + " online=" + Joined(online);
}

std::string ScriptLines::Turn(const Model& model) {
    auto control = model.TurnControl();
    if (!control || !control->State()) return "turn none";
    return "turn " + std::to_string(static_cast<int32_t>(control->State()->CurrentPlayerColor));
}

}  // namespace cv
