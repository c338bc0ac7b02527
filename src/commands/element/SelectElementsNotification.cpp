/*
 * Carries selections and deselections between clients as two parallel lists, element ids and
 * selector ids. Notify reads both from the elements' present state, so callers change the elements
 * first. Handle vets all the selectors, then walks the pairs and queues an event only for an
 * element whose selection it really changes.
 */
#include "commands/element/SelectElementsNotification.h"

#include <algorithm>

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"

namespace cv {

const std::shared_ptr<SelectElementsNotification>& SelectElementsNotification::Instance() {
    static const auto instance = std::make_shared<SelectElementsNotification>();
    return instance;
}

void SelectElementsNotification::Notify(const std::vector<std::shared_ptr<Element>>& elements) {
    if (elements.empty()) return;
    const Model* model = &Model::Instance();
    if (!model->Connection()) return;
    // An unselected or null element adds a 0, so this list keeps one entry for each element passed
    // in and position i speaks of element i.
    std::vector<int32_t> selectors;
    selectors.reserve(elements.size());
    for (const auto& element : elements)
        selectors.push_back(element && element->SelectedBy() ? *element->SelectedBy() : 0);
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(NotificationValues::Ids(elements)));
    data.Set(ParameterCode::Player, RoomValue(std::move(selectors)));
    NotificationValues::Send(model, NotificationCode::ElementsSelected, data, true, false);
}

void SelectElementsNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    constexpr auto code = NotificationCode::ElementsSelected;
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(code, data);
    const auto& ids = p.Required<std::vector<int32_t>>(ParameterCode::Element);
    // The selectors are checked in full before the loop below changes anything, so one foreign id
    // cannot leave a message half applied.
    const auto& selectors = p.Required<std::vector<int32_t>>(ParameterCode::Player);
    // A selection is the sender's own: one made in another player's name drops the message.
    for (int32_t selector : selectors)
        if (selector != 0 && !SenderPolicy::IsSender(code, sender.get(), selector)) return;
    // Each pair stands on its own: an element that already shows its selection, or that
    // another player is moving, is skipped and the other pairs still apply, so that every
    // client ends with the same selections.
    for (size_t i = std::min(ids.size(), selectors.size()); i-- > 0;) {
        // Only positions present in both lists are visited: with 3 ids and 2 selectors, i runs 1,
        // 0 and the third id is ignored. Because the walk goes backwards, the first pair of a
        // repeated id is applied last.
        auto element = ModelExtensions::ElementById(model, ids[i]);
        if (!element) continue;
        // The 0 on the wire becomes an empty optional, the form in which the element stores having
        // no selector, so the comparisons below work directly.
        const std::optional<int32_t> selection = selectors[i] == 0 ? std::nullopt : std::optional<int32_t>(selectors[i]);
        if (element->SelectedBy() == selection) continue;
        // With an element controlled by player 4, a selection by player 7 is skipped while one by
        // player 4 goes on.
        if (element->ControlledBy() && element->ControlledBy() != selection) continue;
        // Clearing a selection needs one of three grounds: the sender holds it, the sender is
        // master, or MayRemovePlayers grants it. Setting one needs none of them, so a selection
        // can be taken over from another player.
        if (!selection && element->SelectedBy() != sender->Id() && !sender->IsMaster() &&
            !SenderPolicy::MayRemovePlayers(model, sender.get())) {
            Log::Warn("Room message {0} from {1}: deselection of element '{2}' skipped: it is selected by player {3}",
                      code, sender->ToString(), element->Id(), element->SelectedBy());
            continue;
        }
        element->SetSelectedBy(selection);
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementSelectionChangedEvent>(element, sender));
    }
}

}  // namespace cv
