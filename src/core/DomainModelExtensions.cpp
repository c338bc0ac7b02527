/*
 * Answers questions about players, selections and decks by walking the model's lists. The
 * overloads that take a model pass its current player to the player version, and the selected and
 * controlled queries share one filtered walk. The two functions that unfold a selection collect
 * ids first and turn them into elements at the end through GetElementsById.
 */
#include "core/DomainModelExtensions.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/SupportedElements.h"
#include "model/containers/Deck.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {
// A whole number with optional surrounding blanks and a sign; out of range reads as none.
bool IsWholeNumber(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so the plus is removed here. A second sign must
    // then be refused, or "+-5" would pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    int32_t value = 0;
    // The number must reach the end of the text: "12a" stops at the letter and fails, and
    // 2147483648 fails because it exceeds an int32_t.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The model's elements, in model order, that hold for the current player's id.
template <class P>
std::vector<std::shared_ptr<Element>> OfCurrentPlayer(const Model* model, P holds) {
    std::vector<std::shared_ptr<Element>> out;
    if (!model || !model->CurrentPlayer()) return out;
    int32_t id = model->CurrentPlayer()->Id();
    for (const auto& element : model->Elements())
        if (holds(*element, id)) out.push_back(element);
    return out;
}

// Decided by the manifest and not by the class, so callers still have to cast to Deck. An element
// without a manifest does not count as a deck.
bool IsDeckKind(const Element& element) {
    return element.Manifest() && element.Manifest()->ElementType == GameElementType::Decks;
}
}  // namespace

bool DomainModelExtensions::IsPlayerSpectator(const Player* player) { return !player || !player->Seat(); }

bool DomainModelExtensions::IsPlayerSpectator(const Model* model) {
    return !model || IsPlayerSpectator(model->CurrentPlayer().get());
}

bool DomainModelExtensions::IsPlayerDemo(const Player* player) {
    if (!player || player->DisplayName().empty()) return true;
    std::string_view name = player->DisplayName();
    // The cut at 6 keeps the blank after the word, which IsWholeNumber trims. "Player 12" is a
    // demo name; "Player Anna" and "Player " without a number are not.
    if (name.starts_with("Player ")) return IsWholeNumber(name.substr(6));
    return name == "Demo";
}

bool DomainModelExtensions::IsPlayerDemo(const Model* model) {
    return !model || IsPlayerDemo(model->CurrentPlayer().get());
}

bool DomainModelExtensions::IsPartyAlive(const Model* model) {
    if (!model || !model->CurrentGame()) return false;
    const auto& party = model->CurrentGame()->CurrentParty();
    return party && party->Status() == GamePartyStatus::Playing;
}

std::vector<std::shared_ptr<Player>> DomainModelExtensions::GetActivePlayers(const Model* model) {
    std::vector<std::shared_ptr<Player>> out;
    if (!model) return out;
    for (const auto& player : model->Players())
        if (player && player->Status() == PlayerStatus::Online && player->Seat()) out.push_back(player);
    return out;
}

DomainModelExtensions::ElementList DomainModelExtensions::GetSelected(const Model* model) {
    // SelectedBy is an optional, and an empty one never equals an id, so unselected elements drop
    // out without a test of their own.
    return OfCurrentPlayer(model, [](const Element& e, int32_t id) { return e.SelectedBy() == id; });
}

DomainModelExtensions::ElementList DomainModelExtensions::GetControlled(const Model* model) {
    return OfCurrentPlayer(model, [](const Element& e, int32_t id) { return e.IsControlledBy(id); });
}

DomainModelExtensions::ElementList DomainModelExtensions::GetElementsById(const Model* model,
                                                                          const std::vector<int32_t>& ids) {
    ElementList out;
    out.reserve(ids.size());
    // Nulls are kept so that the result lines up with the ids; callers must test each entry before
    // using it.
    for (int32_t id : ids) out.push_back(ModelExtensions::ElementById(model, id));
    return out;
}

bool DomainModelExtensions::IsElementAvailable(const Model* model, const Element& element) {
    // An unselected element is available even without a model or a player. IsElementMine answers
    // false for the same element.
    if (!element.IsSelected()) return true;
    return model && model->CurrentPlayer() && *element.SelectedBy() == model->CurrentPlayer()->Id();
}

bool DomainModelExtensions::IsElementMine(const Model* model, const Element& element) {
    return element.IsSelected() && model && model->CurrentPlayer() &&
           *element.SelectedBy() == model->CurrentPlayer()->Id();
}

DomainModelExtensions::ElementList DomainModelExtensions::GetSupportedElements(const Model* model) {
    ElementList out;
    if (!model) return out;
    for (const auto& element : model->Elements())
        if (SupportedElements::IsElementSupported(element)) out.push_back(element);
    return out;
}

// The comparison is strict, so a delta of 0 matches nothing, not even two equal vectors.
bool DomainModelExtensions::IsMatch(const Vector3& a, const Vector3& b, float delta) {
    return std::fabs(a.X - b.X) < delta && std::fabs(a.Y - b.Y) < delta && std::fabs(a.Z - b.Z) < delta;
}

DomainModelExtensions::ElementList DomainModelExtensions::FlattenSelection(Model* model, const ElementList& elements) {
    std::vector<int32_t> ids;
    for (const auto& element : elements) {
        if (!element) continue;
        if (!IsDeckKind(*element)) {
            ids.push_back(element->Id());
            continue;
        }
        auto deck = std::dynamic_pointer_cast<Deck>(element);
        // A deck that cannot give up cards adds nothing to the result, not even its own id.
        if (!deck || !deck->DeckState() || deck->Count() == 0) continue;
        // Asking for the full count takes out all the cards at once. The popped ids are resolved
        // to elements only after every deck has been handled.
        if (auto popped = deck->PopN(deck->Count())) ids.insert(ids.end(), popped->begin(), popped->end());
    }
    return GetElementsById(model, ids);
}

DomainModelExtensions::ElementList DomainModelExtensions::GetSelectionContent(const Model* model,
                                                                              const ElementList& elements) {
    std::vector<int32_t> ids;
    for (const auto& element : elements) {
        if (!element) continue;
        if (IsDeckKind(*element)) {
            auto deck = std::dynamic_pointer_cast<Deck>(element);
            // Deck members are copied in the deck's own order, and this branch does not look at
            // the lock, so a locked deck is still read.
            if (deck && deck->DeckState()) ids.insert(ids.end(), deck->Elements().begin(), deck->Elements().end());
            continue;
        }
        // An element without a state counts as unlocked and is kept.
        if (!element->State() || !element->IsLocked()) ids.push_back(element->Id());
    }
    return GetElementsById(model, ids);
}

}  // namespace cv
