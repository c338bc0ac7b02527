#include "commands/presence/GameEnterAction.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "commands/presence/GameEnterNotification.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "service/web/ApiExtension.h"
#include "service/web/IWebClient.h"

namespace cv {

GameEnterAction::GameEnterAction(Model* model)
    : _model(model) {
    if (!_model) throw ArgumentNullException("model");
}

void GameEnterAction::Execute() {
    const auto& config = Config::Instance();
    // Hot-seat and solo games on the phone announce nothing.
    if (config.IsMobile() && config.PlayMode() != PlayMode::Online) return;
    auto mode = _model->Mode();
    if (mode != ModelMode::Game && mode != ModelMode::Demo && mode != ModelMode::DemoGame) return;
    const auto player = _model->CurrentPlayer();
    if (!player) {
        Log::Error("GameEnterAction: model or player not initialized. Model '{0}'", mode);
        return;
    }
    Log::Debug("Execute GameEnterAction");
    GameEnterNotification::Instance()->Notify(player->Id(), _model);
    if (!_model->ContentId()) return;
    // The service writes the entry into the table's chat; nothing waits for it, but a failure
    // is not silent.
    auto client = ApiExtension::SendChatNotificationUserEntered(*_model->ContentId(), player->DisplayName());
    if (!client) return;
    client->AddOnError([tableId = *_model->ContentId()](IWebClient& sender) {
        Log::Error(Format("Failed to post the user-entered chat notice. TableId: '{0}'", tableId), sender.Error());
    });
    client->Execute();
}

}  // namespace cv
