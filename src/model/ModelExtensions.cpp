/*
 * Filters a caller's elements by per-element permission checks and runs a command on those that
 * pass. The select, deselect, flip and lock wrappers return the list handed to the command, so an
 * empty result means no command ran. The move, drop, physics and control wrappers return true once
 * the arguments pass the opening checks, even when a filter left nothing. Whether the current
 * player may act is a separate question, answered by the AbleInteract overloads; here just the
 * hidden area transfer and the element upgrade ask it, and the other wrappers run without it.
 */
#include "model/ModelExtensions.h"

#include "commands/element/ControlChangedAction.h"
#include "commands/element/DeselectElementsAction.h"
#include "commands/element/DropElementsAction.h"
#include "commands/state/FlipElementsAction.h"
#include "commands/container/HiddenAreaElementsTransferAction.h"
#include "commands/state/LockElementsAction.h"
#include "commands/element/MoveElementsAction.h"
#include "commands/element/SelectElementsAction.h"
#include "commands/element/SimulateElementsAction.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/players/Game.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/loading/UpgradeElementAction.h"
#include "service/records/TableRecords.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"
#include "service/web/SubmitBugAction.h"

namespace cv {

std::shared_ptr<Element> ModelExtensions::LastElementById(const Model* model, int32_t id) {
    return model ? model->LastElementById(id) : nullptr;
}

ModelExtensions::ElementList ModelExtensions::ElementsById(const Model* model, const std::vector<int32_t>& ids) {
    ElementList result;
    if (!model) return result;
    // The ids are not deduplicated here, so an id given twice is looked up twice.
    for (int32_t id : ids) model->AppendElementsById(id, result);
    return result;
}

bool ModelExtensions::AbleInteract(const Player* player) { return player && player->AbleInteractWithScene(); }

bool ModelExtensions::AbleInteract(const Model* model) { return model && AbleInteract(model->CurrentPlayer().get()); }

// An element without a state or a model gives false, and so does one whose model has no current
// player, because the player overload turns null into false.
bool ModelExtensions::AbleInteract(const Element* element) {
    if (!element || !element->State() || !element->Model()) return false;
    return AbleInteract(element->Model()->CurrentPlayer().get());
}

bool ModelExtensions::HasRules(const Model* model) {
    if (!model || !model->CurrentGame()) return false;
    const auto& rules = model->CurrentGame()->Rules();
    if (!rules || !rules->Rules) return false;
    // A rule counts only when it has a page: two rules with empty page lists give false, and a
    // third with one page makes it true.
    for (const auto& rule : *rules->Rules)
        if (!rule.Pages.empty()) return true;
    return false;
}

std::vector<GameElementType> ModelExtensions::AllowedElementTypesInHand() {
    return {GameElementType::Tiles,      GameElementType::Cards, GameElementType::Tokens,
            GameElementType::GamePieces, GameElementType::Decks, GameElementType::Dice,
            GameElementType::Counters,   GameElementType::PictureCounters};
}

// A null entry refuses the whole list, whereas the select and flip wrappers skip it.
bool ModelExtensions::InteractionAllowed(const ElementList& elements) {
    for (const auto& element : elements)
        if (!element || !element->AllowInteract()) return false;
    return true;
}

ModelExtensions::ElementList ModelExtensions::SelectElements(Model* model, const ElementList& elements) {
    ElementList kept;
    if (!model || elements.empty()) return kept;
    for (const auto& element : elements)
        if (element && element->AllowSelect()) kept.push_back(element);
    if (!kept.empty()) SelectElementsAction(kept).Execute();
    return kept;
}

ModelExtensions::ElementList ModelExtensions::DeselectElements(Model* model, const ElementList& elements) {
    ElementList kept;
    if (!model || elements.empty()) return kept;
    for (const auto& element : elements)
        if (element && element->AllowDeselect()) kept.push_back(element);
    if (!kept.empty()) DeselectElementsAction(kept).Execute();
    return kept;
}

ModelExtensions::ElementList ModelExtensions::FlipElements(Model* model, const ElementList& elements,
                                                           std::optional<uint8_t> newBottomFace) {
    ElementList kept;
    if (!model || elements.empty()) return kept;
    for (const auto& element : elements) {
        if (!element || !element->AllowFlip()) continue;
        // A deck needs a second permission, the AllowFlip flag of its behaviour; other kinds pass
        // on AllowFlip() alone.
        if (element->GetElementType() == GameElementType::Decks && !element->ConstBehaviour().AllowFlip) continue;
        kept.push_back(element);
    }
    if (!kept.empty()) {
        FlipElementsAction(kept, newBottomFace).Execute();
    } else {
        // Elements were given but none could flip, so an event carrying the current player is
        // queued instead of a command. Empty input returned earlier and queues nothing.
        EventManager::Instance().Queue(std::make_shared<Model::Events::ImposibleUserActionEvent>(model->CurrentPlayer()));
    }
    return kept;
}

ModelExtensions::ElementList ModelExtensions::SwitchElementsLockState(Model* model, const ElementList& elements,
                                                                      bool isLock) {
    ElementList kept;
    if (!model || elements.empty()) return kept;
    // The test does not look at isLock, so locking and unlocking filter by the same rule.
    for (const auto& element : elements)
        if (element && element->AllowLockSwitch()) kept.push_back(element);
    if (!kept.empty()) LockElementsAction(isLock, kept).Execute();
    return kept;
}

bool ModelExtensions::MoveElements(Model* model, const ElementList& elements, const std::vector<float>& deltaTime) {
    if (!model || elements.empty()) return false;
    ElementList kept;
    std::vector<float> keptTimes;
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto& element = elements[i];
        if (!element || !element->AllowMove()) continue;
        kept.push_back(element);
        // Index i runs over the input, which keeps each time with its element after others drop
        // out: elements A, B, C with times 0.1, 0.2 and B immovable give A 0.1 and C 0, as C has
        // no time of its own.
        keptTimes.push_back(i < deltaTime.size() ? deltaTime[i] : 0.0f);
    }
    if (!kept.empty()) MoveElementsAction(kept, keptTimes).Execute();
    return true;
}

bool ModelExtensions::DropElements(Model* model, const ElementList& elements, const std::vector<Vector3>& newPositions,
                                   const std::vector<Vector3>& newRotations) {
    if (!model || elements.empty() || newPositions.empty() || newRotations.empty()) return false;
    // Positions and rotations belong to elements by index, so a list of another length is rejected
    // whole. No element is filtered out, which keeps the three lists aligned; null entries
    // therefore reach the command.
    if (elements.size() != newPositions.size() || elements.size() != newRotations.size()) return false;
    DropElementsAction(model, elements, newPositions, newRotations).Execute();
    return true;
}

bool ModelExtensions::SimulatePhysics(Model* model, const ElementList& elements) {
    if (!model || elements.empty()) return false;
    ElementList kept;
    for (const auto& element : elements)
        if (element && !element->ControlledBy()) kept.push_back(element);
    Log::Debug("Simulate physics. Elements count: '{0}'", elements.size());
    // Runs even when the filter dropped every element, then with an empty list; the logged count
    // is that of the input, before filtering.
    SimulateElementsAction(model, true, false, kept).Execute();
    return true;
}

bool ModelExtensions::StopPhysics(Model* model, const ElementList& elements) {
    if (!model || elements.empty()) return false;
    // The two flags are the reverse of those in SimulatePhysics, and the list goes in unfiltered,
    // controlled elements included.
    SimulateElementsAction(model, false, true, elements).Execute();
    return true;
}

bool ModelExtensions::TakeControl(Model* model, const ElementList& elements) {
    if (!model || elements.empty()) return false;
    ElementList kept;
    for (const auto& element : elements)
        if (element && !element->IsLocked()) kept.push_back(element);
    auto player = model->CurrentPlayer();
    // Without a current player the command gets no id, which is the same call RemoveControl makes.
    ControlChangedAction(model, player ? std::optional<int32_t>(player->Id()) : std::nullopt, kept).Execute();
    return true;
}

bool ModelExtensions::RemoveControl(Model* model, const ElementList& elements) {
    if (!model || elements.empty()) return false;
    ElementList kept;
    for (const auto& element : elements)
        if (element && !element->IsLocked()) kept.push_back(element);
    ControlChangedAction(model, std::nullopt, kept).Execute();
    return true;
}

void ModelExtensions::HiddenAreaTransferElements(Model* model, const ElementList& elements) {
    // The elements are passed on as they came, even an empty list; past the null check, the only
    // gate is the current player's right to act.
    if (!model || !AbleInteract(model)) return;
    HiddenAreaElementsTransferAction(model, elements).Execute();
}

void ModelExtensions::UpgradeElements(Model* model, int32_t newElementId) {
    if (!model || !AbleInteract(model)) return;
    // The shared pointer is a temporary that ends with this statement, so the action lives past
    // Execute only if something else took a reference to it.
    std::make_shared<UpgradeElementAction>(model, newElementId)->Execute();
}

void ModelExtensions::SubmitBug(Model* model, const std::string& message, const std::string& detail,
                                const std::vector<uint8_t>& screenshot) {
    SubmitBugAction(model, message, detail, screenshot).Execute();
}

void ModelExtensions::PlayNetworkSound(Model* model, const std::string& alias) {
    if (!model) return;
    model->PlayNetworkSounds(alias, {});
}

}  // namespace cv
