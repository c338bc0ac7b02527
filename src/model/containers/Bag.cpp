/*
 * Decides what may go into a bag, draws elements out through a random-take command, and answers
 * whether the contents permit dealing and drawing. The three pop methods funnel into PopNFiltered,
 * which runs the command and returns its Taken list; the four permission queries share
 * EveryChildAllows and differ just in the test they pass.
 */
#include "model/containers/Bag.h"

#include <algorithm>
#include <array>

#include "commands/container/TakeRandomElementsFromContainerAction.h"
#include "model/ModelExtensions.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ContainerBehaviourInfoExtenstion.h"

namespace cv {

namespace {

constexpr std::array kAcceptedTypes{
    GameElementType::Cards,    GameElementType::Dice,     GameElementType::GamePieces,      GameElementType::Tiles,
    GameElementType::Tokens,   GameElementType::Counters, GameElementType::PictureCounters, GameElementType::VerticalTokens,
};

}  // namespace

bool Bag::CanPush(const ElementList& elements) {
    // The batch is accepted or refused whole: one null, locked or unlisted element, such as a
    // deck, refuses it all. An empty batch passes, and an element without a state counts as
    // unlocked.
    return std::all_of(elements.begin(), elements.end(), [](const std::shared_ptr<cv::Element>& element) {
        if (!element) return false;
        auto type = element->GetElementType();
        if (std::find(kAcceptedTypes.begin(), kAcceptedTypes.end(), type) == kAcceptedTypes.end()) return false;
        auto state = element->State();
        return !(state && state->Locked());
    });
}

std::optional<std::vector<int32_t>> Bag::Pop() {
    if (!CanPop()) return std::nullopt;
    return PopN(1);
}

std::optional<std::vector<int32_t>> Bag::PopN(int32_t total) { return PopNFiltered(total, std::nullopt); }

std::optional<std::vector<int32_t>> Bag::PopNFiltered(int32_t total,
                                                      const std::optional<std::vector<GameElementType>>& filter) {
    if (!CanPop()) return std::nullopt;
    // An empty bag gives null without running the command.
    if (Elements().empty()) return std::nullopt;
    TakeRandomElementsFromContainerAction action(std::static_pointer_cast<ContainerBase>(Self()), total, filter);
    action.Execute();
    return action.Taken;
}

bool Bag::EveryChildAllows(bool (*allowed)(const ContainerBehaviourInfo*)) {
    // A copy: the queries run no command, but the list must not move under the walk.
    const std::vector<int32_t> children = Elements();
    for (int32_t id : children) {
        auto child = ModelExtensions::ElementById(Model(), id);
        // An id that resolves to no element cannot refuse, so a bag that is empty or holds only
        // such ids passes all four queries.
        if (!child) continue;
        if (!allowed(&child->ConstBehaviour().BagBehaviour)) return false;
    }
    return true;
}

bool Bag::IsElementsAllowDeal() { return EveryChildAllows(&ContainerBehaviourInfoExtenstion::IsDealAllowed); }
bool Bag::IsElementsAllowDraw() { return EveryChildAllows(&ContainerBehaviourInfoExtenstion::IsDrawAllowed); }
bool Bag::IsElementsAllowDrawUpTo() { return EveryChildAllows(&ContainerBehaviourInfoExtenstion::IsDrawUpToAllowed); }
bool Bag::IsElementsAllowDealUpTo() { return EveryChildAllows(&ContainerBehaviourInfoExtenstion::IsDealUpToAllowed); }

}  // namespace cv
