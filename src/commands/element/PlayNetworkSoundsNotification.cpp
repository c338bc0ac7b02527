/*
 * Sends a sound by its alias together with the elements it belongs to, and queues a sound event
 * when such a message arrives. Handle tests the player, the alias and then each known element
 * before it queues the event, so a single refused element silences the sound for the whole list.
 * Neither method itself changes the model.
 */
#include "commands/element/PlayNetworkSoundsNotification.h"

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<PlayNetworkSoundsNotification>& PlayNetworkSoundsNotification::Instance() {
    static const auto instance = std::make_shared<PlayNetworkSoundsNotification>();
    return instance;
}

void PlayNetworkSoundsNotification::Notify(const Model* model, const std::string& alias,
                                           const std::vector<std::shared_ptr<Element>>& elements) {
    if (!model || alias.empty()) return;
    RoomTable data;
    data.Set(ParameterCode::Text, RoomValue(alias));
    // The key is set even without elements: a sound of elements 4 and 9 carries both ids, one
    // without elements carries a null value.
    data.Set(ParameterCode::Element, elements.empty() ? RoomValue() : RoomValue(NotificationValues::Ids(elements)));
    data.Set(ParameterCode::Player, RoomValue(int32_t{NotificationValues::CurrentPlayerId(model)}));
    NotificationValues::Send(model, NotificationCode::NetworkSoundsPlayed, data, true, false);
}

void PlayNetworkSoundsNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::NetworkSoundsPlayed, data);
    const int32_t playerId = p.Required<int32_t>(ParameterCode::Player);
    auto initiator = model->PlayerById(playerId);
    // The event carries the player object rather than the id, so a player unknown to this client
    // ends the message here.
    if (!initiator) return;
    if (!SenderPolicy::IsSender(NotificationCode::NetworkSoundsPlayed, sender.get(), playerId)) return;
    const auto* alias = p.Optional<std::string>(ParameterCode::Text);
    // Notify sends no empty alias either, so both ends agree that a sound needs a name.
    if (!alias || alias->empty()) return;
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::Element);
    // A sound belongs to its elements: one the sender may not act on (held, in hand or
    // selected by another player, or locked) plays nothing. Unknown ids play as before.
    if (ids)
        for (int32_t id : *ids)
            if (auto element = ModelExtensions::ElementById(model, id);
                element && !SenderPolicy::MayChange(NotificationCode::NetworkSoundsPlayed, model, sender.get(), *element,
                                                    {.Lock = true}))
                return;
    // The ids go out as received, not resolved to elements, so a listener must expect ids this
    // client does not know. Without a list it gets an empty vector.
    EventManager::Instance().Queue(std::make_shared<Model::Events::NetworkSoundsPlayedEvent>(
        *alias, ids ? *ids : std::vector<int32_t>{}, initiator));
}

}  // namespace cv
