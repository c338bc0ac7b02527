/*
 * Holds a stack of cards as a list of ids in one lasting state record and changes it through
 * commands. The permission queries resolve those ids to elements once and keep the result in a
 * cache, which is dropped when the record reports a change and again after each pop or push. The
 * five count queries share one routine that combines the cards' rules and also rewrites the deck's
 * own counts, so asking has a side effect. The plain flag queries only read.
 */
#include "model/containers/Deck.h"

#include <algorithm>

#include "commands/element/DeselectElementsAction.h"
#include "commands/container/PopElementsFromDeckAction.h"
#include "commands/container/PushElementsToDeckAction.h"
#include "commands/container/ShuffleDeckAction.h"
#include "model/states/ContainerStateText.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ContainerBehaviourInfoExtenstion.h"
#include "service/records/ManifestInfo.h"

namespace cv {

namespace {

using Setter = void (*)(ContainerBehaviourInfo*, const CountList&);
using Test = bool (*)(const ContainerBehaviourInfo*);

// One count query: the list it reads, how it rewrites the deck's own lists, how a card
// allows it, and whether one allowing card is enough once every card lists counts.
struct CountQuery {
    CountList ContainerBehaviourInfo::*List;
    Setter Write;
    Test Allowed;
    bool AnyWhenListed;
};

}  // namespace

// Registering the deck as observer is what lets a change of the record reach OnPropertyChanged and
// drop the cache.
Deck::Deck() : _state(std::make_shared<ContainerStateInfo>(this)) {}

Deck::~Deck() {
    // Only the deck's own registration is removed; an observer set by someone else stays in place.
    if (_state && _state->Observer() == this) _state->SetObserver(nullptr);
}

void Deck::SetState(std::shared_ptr<ElementStateInfo> state) {
    if (!_state) return;
    if (!state) {
        _state->SetBottomFace(0);
        _state->SetLocked(false);
        _state->SetDeckId(std::nullopt);
        _state->SetPosition(Vector3());
        _state->SetRotation(Vector3());
        _state->SetScale(Vector3());
        _state->SetSeat(std::nullopt);
        return;
    }
    _state->SetBottomFace(state->BottomFace());
    _state->SetDeckId(state->DeckId());
    _state->SetPosition(state->Position());
    _state->SetRotation(state->Rotation());
    _state->SetScale(state->Scale());
    _state->SetSeat(state->Seat());
    _state->SetLocked(state->Locked());
}

// SetState does not touch the child list, so it is written separately here; a null state empties
// it.
void Deck::SetDeckState(const std::shared_ptr<ContainerStateInfo>& state) {
    SetState(state);
    _state->SetElements(state ? state->Elements() : std::vector<int32_t>{});
}

std::string Deck::StateToString() const { return ContainerStateText::WriteDeck(*_state); }

void Deck::StateFromString(std::optional<std::string_view> text) {
    if (!text) return;
    // A text that does not parse throws here, before the state is touched.
    auto state = ContainerStateText::Read(*text);
    SetDeckState(state);
    // Has to come after the copying, otherwise the values just read would remain marked as
    // changes.
    _state->AcceptChanges();
    _state->SetObserver(this);
}

bool Deck::AllowInteract() { return ModelExtensions::AbleInteract(Model()) && Id() >= 0 && AbleForControl(); }

std::shared_ptr<cv::Element> Deck::RepresentativeElement() {
    const auto& children = _state->Elements();
    if (!Model() || children.empty()) return nullptr;
    // With children 4, 9, 6 the top card is 6 while the bottom face is 0, and 4 for any other
    // face.
    int32_t top = _state->BottomFace() != 0 ? children.front() : children.back();
    return ModelExtensions::ElementById(Model(), top);
}

void Deck::SetManifest(std::shared_ptr<ManifestInfo> manifest) {
    cv::Element::SetManifest(manifest);
    // This writes into the record the caller passed in, so everyone sharing that manifest sees the
    // new representation.
    if (manifest) manifest->Representation = RepresentationType::FlatReconstruction;
}

std::optional<std::vector<int32_t>> Deck::Pop() {
    if (!AllowInteract()) return std::nullopt;
    return PopN(1);
}

std::optional<std::vector<int32_t>> Deck::PopN(int32_t total) { return PopFrom(total, false); }

std::optional<std::vector<int32_t>> Deck::PopNFromBack(int32_t total) { return PopFrom(total, true); }

// Unlike Shuffle, taking cards does not require the deck to be selected. The cache is dropped
// explicitly after the command, so the next permission query reads the remaining cards.
std::optional<std::vector<int32_t>> Deck::PopFrom(int32_t total, bool fromBack) {
    if (!AllowInteract() || _state->Elements().empty()) return std::nullopt;
    PopElementsFromDeckAction action(std::static_pointer_cast<Deck>(Self()), total, fromBack);
    action.Execute();
    ClearElementsCache();
    return action.Popped;
}

Deck::ElementList Deck::PopElements(int32_t size) {
    auto ids = PopN(size);
    if (!ids) return {};
    return ModelExtensions::ElementsById(Model(), *ids);
}

// Count() is read before anything is taken, so the request covers the whole deck; for an empty
// deck PopFrom refuses and the result is an empty list.
Deck::ElementList Deck::PopAllElements() { return PopElements(Count()); }

bool Deck::Push(const ElementList& elements) { return PushTo(elements, false); }

bool Deck::PushToBack(const ElementList& elements) { return PushTo(elements, true); }

// The result says that the commands ran; it does not report what became of each single card.
bool Deck::PushTo(const ElementList& elements, bool toBack) {
    if (!AllowInteract() || elements.empty()) return false;
    PushElementsToDeckAction(std::static_pointer_cast<Deck>(Self()), elements, toBack).Execute();
    DeselectElementsAction(elements).Execute();
    ClearElementsCache();
    return true;
}

bool Deck::Shuffle() {
    if (!ModelExtensions::AbleInteract(Model())) return false;
    // Selects the deck only if nobody holds it. When another player does, Select() is skipped and
    // the id comparison below refuses the shuffle.
    if (!SelectedBy() && !Select()) return false;
    auto player = Model()->CurrentPlayer();
    if (!player || SelectedBy() != player->Id()) return false;
    ShuffleDeckAction(std::static_pointer_cast<Deck>(Self())).Execute();
    return true;
}

// A missing model or setup counts as hands not allowed, which makes the deal and draw queries
// answer false.
bool Deck::IsHandAllowed() const {
    auto* model = Model();
    return model && model->Setup() && model->Setup()->AllowHand;
}

// The returned reference is valid only until the cache is next dropped, so do not keep it across a
// change of the deck. An id left out because its element was missing is looked up again only after
// such a drop.
const Deck::ElementList& Deck::LoadElementsCache() {
    if (_elementsCache) return *_elementsCache;
    ElementList cache;
    const auto& children = _state->Elements();
    cache.reserve(children.size());
    for (int32_t id : children) {
        // An id whose element is not in the model is left out.
        auto child = ModelExtensions::ElementById(Model(), id);
        if (child) cache.push_back(std::move(child));
    }
    _elementsCache = std::move(cache);
    return *_elementsCache;
}

namespace {

// Combines one kind of count over all cards. If any card has no list, the deck's list is cleared
// to nullopt and every card must allow the operation. Otherwise the deck gets the union without
// repeats, in first-seen order: lists 1, 2 and 2, 3 give 1, 2, 3. An empty deck has no unlisted
// card, so an empty union is written; the answer is then false for queries with AnyWhenListed and
// true for the others.
bool RunCountQuery(const Deck::ElementList& children, DeckBehaviourInfo* own, const CountQuery& query) {
    bool someUnlisted = std::any_of(children.begin(), children.end(), [&](const auto& child) {
        return !(child->ConstBehaviour().DeckBehaviour.*query.List).has_value();
    });
    auto allows = [&](const auto& child) { return query.Allowed(&child->ConstBehaviour().DeckBehaviour); };
    bool every = std::all_of(children.begin(), children.end(), allows);
    if (someUnlisted) {
        query.Write(own, std::nullopt);
        return every;
    }
    std::vector<int32_t> united;
    for (const auto& child : children) {
        // Dereferencing the list is sound only because the early return above has ruled out cards
        // without one.
        for (int32_t value : *(child->ConstBehaviour().DeckBehaviour.*query.List))
            if (std::find(united.begin(), united.end(), value) == united.end()) united.push_back(value);
    }
    query.Write(own, united);
    // With three listed cards of which one allows the operation, the answer is true when
    // AnyWhenListed is set and false when it is not.
    return query.AnyWhenListed ? std::any_of(children.begin(), children.end(), allows) : every;
}

// The lists have to be members declared in ContainerBehaviourInfo itself, since a pointer to a
// member declared in a derived struct would not convert to the type of List.
constexpr CountQuery kDeal{&DeckBehaviourInfo::Deal, &ContainerBehaviourInfoExtenstion::AllowDeal,
                           &ContainerBehaviourInfoExtenstion::IsDealAllowed, true};
constexpr CountQuery kDraw{&DeckBehaviourInfo::Draw, &ContainerBehaviourInfoExtenstion::AllowDraw,
                           &ContainerBehaviourInfoExtenstion::IsDrawAllowed, true};
constexpr CountQuery kDrawUpTo{&DeckBehaviourInfo::DrawUpTo, &ContainerBehaviourInfoExtenstion::AllowDrawUpTo,
                               &ContainerBehaviourInfoExtenstion::IsDrawUpToAllowed, false};
constexpr CountQuery kDealUpTo{&DeckBehaviourInfo::DealUpTo, &ContainerBehaviourInfoExtenstion::AllowDealUpTo,
                               &ContainerBehaviourInfoExtenstion::IsDealUpToAllowed, false};
// The last value is false here and for the two "up to" queries, so a single refusing card blocks
// them even when all cards list counts.
constexpr CountQuery kTake{&DeckBehaviourInfo::Take, &ContainerBehaviourInfoExtenstion::AllowTake,
                           &ContainerBehaviourInfoExtenstion::IsTakeAllowed, false};

// True for a deck with no resolved cards, since there is nothing to refuse.
template <class Flag>
bool EveryChild(const Deck::ElementList& children, Flag flag) {
    return std::all_of(children.begin(), children.end(), [&](const auto& child) { return flag(child->ConstBehaviour()); });
}

}  // namespace

// Uses the deck's writable Behaviour(); the cards are read through ConstBehaviour() and are not
// altered by the queries.
DeckBehaviourInfo* Deck::OwnDeckBehaviour() { return &Behaviour()->DeckBehaviour; }

bool Deck::IsElementsAllowDeal() {
    // Leaving here skips the rewrite as well, so the deck's own deal counts keep whatever they
    // held before.
    if (!IsHandAllowed()) return false;
    return RunCountQuery(LoadElementsCache(), OwnDeckBehaviour(), kDeal);
}

bool Deck::IsElementsAllowDraw() {
    if (!IsHandAllowed()) return false;
    return RunCountQuery(LoadElementsCache(), OwnDeckBehaviour(), kDraw);
}

bool Deck::IsElementsAllowDrawUpTo() {
    if (!IsHandAllowed()) return false;
    return RunCountQuery(LoadElementsCache(), OwnDeckBehaviour(), kDrawUpTo);
}

bool Deck::IsElementsAllowDealUpTo() {
    if (!IsHandAllowed()) return false;
    return RunCountQuery(LoadElementsCache(), OwnDeckBehaviour(), kDealUpTo);
}

// Taking does not depend on hands being allowed, so there is no such check and the deck's take
// counts are rewritten on each call.
bool Deck::IsElementsAllowTake() { return RunCountQuery(LoadElementsCache(), OwnDeckBehaviour(), kTake); }

bool Deck::IsElementsAllowShuffle() {
    auto mode = Model() ? Model()->Mode() : ModelMode::Undefined;
    // The cards' shuffle flags matter only in these three modes. In any other mode, and without a
    // model, which counts as Undefined, the answer is true without looking at the cards.
    if (mode != ModelMode::Game && mode != ModelMode::Demo && mode != ModelMode::DemoGame) return true;
    return EveryChild(LoadElementsCache(), [](const BehaviourInfo& b) { return b.DeckBehaviour.AllowShuffle; });
}

bool Deck::IsElementsAllowFlip() {
    // This flag and the ones below sit on the card's general behaviour, not on its deck behaviour
    // as the shuffle flag does.
    return EveryChild(LoadElementsCache(), [](const BehaviourInfo& b) { return b.AllowFlip; });
}

bool Deck::IsElementsAllowRotate() {
    return EveryChild(LoadElementsCache(), [](const BehaviourInfo& b) { return b.AllowRotate; });
}

bool Deck::IsElementsAllowChangeLock() {
    return EveryChild(LoadElementsCache(), [](const BehaviourInfo& b) { return b.AllowChangeLock; });
}

bool Deck::IsElementsAllowSelect() {
    return EveryChild(LoadElementsCache(), [](const BehaviourInfo& b) { return b.AllowSelect; });
}

}  // namespace cv
