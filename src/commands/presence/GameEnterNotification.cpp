/*
 * Tells the other clients that a player entered the game. Notify sends the player's id; Handle
 * looks that id up in its own model, checks it against the sender and queues an event with the
 * player found. The model itself is not changed here.
 */
#include "commands/presence/GameEnterNotification.h"

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"

namespace cv {

const std::shared_ptr<GameEnterNotification>& GameEnterNotification::Instance() {
    static const auto instance = std::make_shared<GameEnterNotification>();
    return instance;
}

void GameEnterNotification::Notify(int32_t playerId, const Model* model) {
    // Nothing is tested here; a null or unconnected model is passed on to Send.
    RoomTable data;
    data.Set(ParameterCode::Player, RoomValue(int32_t{playerId}));
    NotificationValues::Send(model, NotificationCode::PlayerEnterGame, data, true, false);
}

void GameEnterNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::PlayerEnterGame, data);
    const int32_t playerId = p.Required<int32_t>(ParameterCode::Player);
    auto player = model->PlayerById(playerId);
    if (!player) return;
    // A player may announce only itself: a message from player 5 that names player 7 is dropped,
    // even when 7 is known here.
    if (!SenderPolicy::IsSender(NotificationCode::PlayerEnterGame, sender.get(), playerId)) return;
    EventManager::Instance().Queue(std::make_shared<Model::Events::PlayerEnteredGameEvent>(player));
}

}  // namespace cv
