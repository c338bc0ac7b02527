#include "commands/container/TakeRandomElementsFromContainerAction.h"

#include <algorithm>

#include "model/containers/ContainerBase.h"
#include "base/Log.h"
#include "model/ModelExtensions.h"
#include "base/IRandom.h"
#include "base/RandomProvider.h"
#include "service/records/ManifestInfo.h"

namespace cv {

TakeRandomElementsFromContainerAction::TakeRandomElementsFromContainerAction(std::shared_ptr<ContainerBase> container,
                                                                             int32_t total)
    : TakeRandomElementsFromContainerAction(std::move(container), total, std::nullopt) {}

TakeRandomElementsFromContainerAction::TakeRandomElementsFromContainerAction(
    std::shared_ptr<ContainerBase> container, int32_t total, std::optional<std::vector<GameElementType>> filter)
    : ContainerActionBase(std::move(container)), _total(total), _filter(std::move(filter)) {}

bool TakeRandomElementsFromContainerAction::PassFilter(int32_t id) const {
    if (!_filter) return true;
    auto element = ModelExtensions::ElementById(_container->Model(), id);
    if (!element || !element->Manifest()) return false;
    return std::find(_filter->begin(), _filter->end(), element->Manifest()->ElementType) != _filter->end();
}

void TakeRandomElementsFromContainerAction::Execute() {
    auto state = _container->ContainerState();
    std::vector<int32_t> children = state->Elements();
    std::vector<int32_t> candidates;
    for (int32_t id : children)
        if (PassFilter(id)) candidates.push_back(id);
    if (!ModelExtensions::AbleInteract(_container.get())) return;
    auto n = std::min(static_cast<int64_t>(candidates.size()), static_cast<int64_t>(_total));
    if (n < 1) return;

    // The thread's shared source: a generator seeded per take with the millisecond tick
    // count would repeat its draw for two takes in the same millisecond. Equal keys keep the
    // children's order.
    auto random = RandomProvider::GetThreadRandom();
    std::vector<std::pair<int32_t, int32_t>> keyed;
    keyed.reserve(candidates.size());
    for (int32_t id : candidates) keyed.emplace_back(random->Next(), id);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> taken;
    for (int64_t i = 0; i < n; ++i) taken.push_back(keyed[static_cast<size_t>(i)].second);

    for (int32_t id : taken) {
        auto it = std::find(children.begin(), children.end(), id);
        if (it != children.end()) children.erase(it);
    }
    state->SetElements(std::move(children));

    // Every id that left the list is reported and sent, found in the model or not: the
    // others' lists must lose the same ids.
    Taken = taken;
    SaveTakenOut("TakeRandomElementsFromContainerAction", "Take", taken);
}

}  // namespace cv
