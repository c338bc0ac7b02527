/*
 * Puts a camera preset into the player's row and, depending on the mode and on whether the player
 * is seated, saves the whole row through the web API. Paths that need no request report success at
 * once; the others report it from the completion handler.
 */
#include "commands/seat/SavePlayerCameraSettingsAction.h"

#include <any>
#include <vector>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "service/web/ApiExtension.h"

namespace cv {

SavePlayerCameraSettingsAction::SavePlayerCameraSettingsAction(std::shared_ptr<Player> player, int32_t idx, std::shared_ptr<CameraSettings> settings, bool notify)
    : _player(std::move(player)), _idx(idx), _settings(std::move(settings)), _notify(notify) {
    if (!_player) throw ArgumentNullException("player");
    if (!_settings) throw ArgumentNullException("settings");
}

void SavePlayerCameraSettingsAction::Execute() {
    auto* model = _player->Model();
    if (!model || !model->ContentId()) return;
    auto presets = _player->CameraPresets();
    if (!presets || presets->empty()) return;
    // Only an existing slot can be replaced, the row never grows: with 3 presets, indexes 0 to 2
    // pass and 3 is ignored.
    if (_idx < 0 || static_cast<size_t>(_idx) >= presets->size()) return;
    (*presets)[static_cast<size_t>(_idx)] = _settings;
    switch (model->Mode()) {
        case ModelMode::Demo:
            // Demo sends no request, so control falls to the NotifySaved call at the end.
            break;
        case ModelMode::Setup:
        case ModelMode::Game:
        case ModelMode::DemoGame: {
            // Without a seat the preset is kept locally only and reported straight away, as in
            // Demo.
            if (!_player->Seat()) break;
            auto client = ApiExtension::SavePlayerCameraSettings(*model->ContentId(),
                                                                 CameraSettingsExtension::ToJson(presets.get()).value_or(""));
            if (!client) return;
            // The handlers copy what they need instead of capturing this action, which may be gone
            // when the request finishes.
            client->AddOnComplete([player = _player, notify = _notify, idx = _idx](IWebClient&) {
                Log::Debug("Camera settings successfully saved for player. Player: '{0}'", player->DisplayName());
                NotifySaved(notify, idx);
            });
            // The failure notice is queued whatever `notify` says, and the preset already put in
            // the row stays there.
            client->AddOnError([player = _player](IWebClient& sender) {
                Log::Error(Format("Failed to save camera settings for player. Player: '{0}'", player->DisplayName()),
                           sender.Error());
                EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
                    Model::SystemNotificationCode::CameraSaveFailed, std::vector<std::any>{}));
            });
            client->Execute();
            Log::Debug("Executing 'SavePlayerCameraSettingsAction'...");
            return;
        }
        // In other modes the slot has been replaced by now, but nothing is sent or reported.
        default:
            return;
    }
    NotifySaved(_notify, _idx);
}

void SavePlayerCameraSettingsAction::NotifySaved(bool notify, int32_t presetIndex) {
    if (!notify) return;
    EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
        Model::SystemNotificationCode::PlayerCameraSaved, std::vector<std::any>{presetIndex}));
}

}  // namespace cv
