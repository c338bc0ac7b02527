/*
 * Stands in for a networked room when there is one local player: a notification goes directly to
 * the handlers and has been handled when the call returns. Start enters the current player into
 * the model before announcing the state, and Close detaches the model, after which the other calls
 * do no model work.
 */
#include "service/connection/SingleConnection.h"

#include "commands/frame/NotificationHandlers.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "service/connection/GameConnectionFactory.h"

namespace cv {

std::shared_ptr<GameConnection> GameConnectionFactory::Create(Model* model) {
    return GameConnection::Make<SingleConnection>(model);
}

SingleConnection::SingleConnection(Model* model)
    : _model(model), _handlers(std::make_unique<NotificationHandlers>(model)) {
    SetState(ConnectionState::Joined);
}

SingleConnection::~SingleConnection() = default;

void SingleConnection::Start() {
    if (_model) {
        if (auto player = _model->CurrentPlayer()) {
            // The join comes before the master flag and online status, and all three precede
            // RaiseStateChanged, so listeners find the player ready.
            _model->JoinPlayer(player->Id(), player->DisplayName(), player->AvatarUri(), nullptr,
                               Config::Instance().SteamId());
            player->SetIsMaster(true);
            player->SetStatus(PlayerStatus::Online);
        }
    }
    RaiseStateChanged();
}

void SingleConnection::Stop() { RaiseStateChanged(); }

void SingleConnection::Close() {
    Config::Instance().Log()->Debug(">>>>>>> Single connection. Close.");
    // The model is not owned here, so it is only forgotten; the null checks elsewhere rely on
    // this.
    _model = nullptr;
}

int32_t SingleConnection::GetScoringMasterId() {
    if (!_model || !_model->CurrentPlayer()) return -1;
    return _model->CurrentPlayer()->Id();
}

void SingleConnection::Notify(uint8_t code, const RoomTable& data, bool reliable, bool sendAll) {
    // Without sendAll the sender is not a recipient, and there is nobody else to deliver to. The
    // reliable flag has no effect on a direct call.
    if (!sendAll || !_model) return;
    _handlers->Handle(code, _model->CurrentPlayer(), &data);
}

}  // namespace cv
