/*
 * Shares changes of element control between clients. Notify expects elements whose controller is
 * already set; it sends their ids and then raises the local events. Handle receives claims and
 * releases as the same message, told apart by whether a player id is present, and decides element
 * by element whether the change applies.
 */
#include "commands/element/ControlChangedNotification.h"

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

const std::shared_ptr<ControlChangedNotification>& ControlChangedNotification::Instance() {
    static const auto instance = std::make_shared<ControlChangedNotification>();
    return instance;
}

void ControlChangedNotification::Notify(const std::vector<std::shared_ptr<Element>>& elements,
                                        std::optional<int32_t> controllerId) {
    if (elements.empty()) return;
    const Model* model = &Model::Instance();
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(NotificationValues::Ids(elements)));
    // The key is present for a release too, with an empty value in place of the id.
    data.Set(ParameterCode::Player, controllerId ? RoomValue(int32_t{*controllerId}) : RoomValue());
    // A failed send holds back only the events: the controllers the caller has set stay as they
    // are.
    if (!NotificationValues::Send(model, NotificationCode::ElementsControlChange, data, true, false)) return;
    for (const auto& element : elements)
        if (element)
            EventManager::Instance().Raise(
                std::make_shared<Model::Events::ElementControlEvent>(element, model->CurrentPlayer()));
}

void ControlChangedNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    constexpr auto code = NotificationCode::ElementsControlChange;
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(code, data);
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::Element);
    const auto claimed = p.OptionalInteger(ParameterCode::Player);
    // Nobody takes elements in another player's name: a forged claim could win every contest.
    if (claimed && !SenderPolicy::IsSender(code, sender.get(), *claimed)) return;
    if (!ids) return;
    // Empty for a release. For a claim it equals the sender's id, since the check above has
    // passed.
    const auto claimedId = claimed ? std::optional<int32_t>(static_cast<int32_t>(*claimed)) : std::nullopt;
    const auto& local = model->CurrentPlayer();
    for (const auto& element : ModelExtensions::ElementsById(model, *ids)) {
        const auto& controller = element->ControlledBy();
        // If player 3 holds the element, a claim by player 5 is skipped and one by player 2 takes
        // it over. A repeated claim by player 3 also goes through, because only a strictly lower
        // holder blocks it.
        if (claimedId) {
            // The lower player id keeps the element, on every client alike.
            if (controller && *controller < *claimedId) continue;
            // Must be tested before SetControlledBy below: afterwards the element no longer shows
            // that the local player held it. The abort event is thus queued ahead of the control
            // event.
            if (local && element->IsControlledBy(local->Id()) && *claimedId < local->Id())
                EventManager::Instance().Queue(std::make_shared<Model::Events::AbortControlEvent>(element, sender));
        } else if (controller && *controller != sender->Id() && !sender->IsMaster() &&
                   !SenderPolicy::MayRemovePlayers(model, sender.get())) {
            // Besides its holder, the master frees what a departed player held, and whoever
            // may take a player off its seat what that player holds.
            Log::Warn("Room message {0} from {1}: release of element '{2}' skipped: it is controlled by player {3}",
                      code, sender->ToString(), element->Id(), *controller);
            // Only this element is passed over; the rest of the list is still handled.
            continue;
        }
        // Serves claims and releases alike, as an empty id clears the controller. Releasing an
        // element nobody holds also gets here and queues its event.
        element->SetControlledBy(claimedId);
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementControlEvent>(element, sender));
    }
}

}  // namespace cv
