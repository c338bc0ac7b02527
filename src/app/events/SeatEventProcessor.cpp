/*
 * Takes the seat out of the event and chooses a reaction by the event's name. Plain updates are
 * forwarded as signals, while camera and colour requests go to helpers that talk to the scene. The
 * colour request finishes later: OfferColors hands a callback to the selector, and the seat
 * changes only when a colour is picked. The camera helpers convert between model and engine
 * vectors in opposite directions, one for showing a saved view and one for storing the current
 * view.
 */
#include "app/events/SeatEventProcessor.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ColorSelectorData.h"
#include "app/scene/IPlayerCursors.h"
#include "app/scene/ITableCamera.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SceneCameraSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "core/GeneralExtensions.h"
#include "core/audio/IAudioManager.h"
#include "core/color/ColorAdapter.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/compose/Injector.h"

namespace cv {

using Names = Model::Events;

// The camera lookup keeps a reference to the injector and runs again on each call, so the injector
// must outlive this processor. The other optional parts are looked up once, here.
SeatEventProcessor::SeatEventProcessor(Injector& injector)
    : _turnbasedUpdateSignal(SignalOf<TurnbasedUpdateSignal>(injector)),
      _textStatusSetSignal(SignalOf<TextStatusSetSignal>(injector)),
      _afkStatusSetSignal(SignalOf<AfkStatusSetSignal>(injector)),
      _seatUpdatedSignal(SignalOf<SeatUpdatedSignal>(injector)),
      _seatHandUpdatedSignal(SignalOf<SeatHandUpdatedSignal>(injector)),
      _playerNeedHandSignal(SignalOf<PlayerNeedHandSignal>(injector)),
      _seatsRefreshedSignal(SignalOf<SeatsRefreshedSignal>(injector)),
      _tweenSceneCameraSignal(SignalOf<TweenSceneCameraSettingsSignal>(injector)),
      _showColorSelector(SignalOf<ShowColorSelectorSignal>(injector)),
      _camera([&injector] { return injector.TryGet<ITableCamera>(); }),
      _cursors(injector.TryGet<IPlayerCursors>()),
      _colorAdapter(injector.TryGet<ColorAdapter>(ColorAdapters::DarkerBlack)),
      _domainModel(injector.Get<Model>().get()),
      _audioManager(injector.TryGet<IAudioManager>()) {}

bool SeatEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Seat>>>& e) {
    const auto seat = e ? e->Args() : nullptr;
    if (!seat) return false;
    const std::string_view name = e->Name();
    Log::Debug("Seat updated, EventName {0}, Player Id: '{1}', Seat color: '{2}'.", name, seat->PlayerId(), seat->Color());

    if (name == Names::SeatUpdated) {
        // A full seat update also counts as a turn update, so both signals go out, the seat's own
        // first.
        _seatUpdatedSignal->Dispatch(seat);
        _turnbasedUpdateSignal->Dispatch(seat);
        DumpPlayers();
    } else if (name == Names::UpdateTurnbased) {
        _turnbasedUpdateSignal->Dispatch(seat);
    } else if (name == Names::AfkStatusSet) {
        _afkStatusSetSignal->Dispatch(seat);
    } else if (name == Names::TextStatusSet) {
        _textStatusSetSignal->Dispatch(seat);
    } else if (name == Names::SeatHandUpdated) {
        // The pointer is reset before the hand signal goes out. An empty seat skips the reset, but
        // its hand is still announced.
        if (auto player = seat->Player(); player && _cursors) _cursors->SetStateForPlayer(player, NetworkCursorState::Pointer);
        _seatHandUpdatedSignal->Dispatch(seat);
    } else if (name == Names::SeatGoToDefaultCamera) {
        // For the camera events the result comes from the helper, so a missing view is reported as
        // false; the signal-only branches end in true.
        return GoToCamera(seat->DefaultCamera());
    } else if (name == Names::SeatGoToLastCamera) {
        return GoToCamera(seat->LastCamera);
    } else if (name == Names::SeatRequestColorChange) {
        OfferColors(seat);
    } else if (name == Names::SeatUpdateDefaultCamera) {
        return StoreDefaultCamera(*seat);
    }
    return true;
}

// Serves both the default and the last view. The hand signal is sent before the view is tested, so
// it goes out even when there is no saved view and the camera stays where it is. The sound is
// played only when a move follows.
bool SeatEventProcessor::GoToCamera(const std::shared_ptr<CameraSettings>& settings) {
    _playerNeedHandSignal->Dispatch();
    if (!settings) {
        Log::Warn("CameraSettings is null");
        return false;
    }
    if (_audioManager) _audioManager->PlaySystemSound(SystemSounds::go_to_saved_camera);
    _tweenSceneCameraSignal->Dispatch(CameraSettingsData(GeneralExtensions::ToEngineVector3(settings->Position),
                                                         settings->Angle, settings->Zoom, settings->Rotation));
    return true;
}

void SeatEventProcessor::OfferColors(const std::shared_ptr<Seat>& seat) {
    if (!_colorAdapter) {
        Log::Error("No seat colour palette to offer the colours of seat {0}", seat->Color());
        return;
    }
    auto picked = std::make_shared<Signal<Color>>();
    // The callback holds the seat weakly, so an open selector does not keep a removed seat alive,
    // and a pick made after the seat has gone does nothing. The palette is held strongly because
    // the picked colour must be turned back into a seat colour. AddOnce limits the callback to a
    // single pick.
    picked->AddOnce([weak = std::weak_ptr<Seat>(seat), adapter = _colorAdapter](const Color& color) {
        if (auto target = weak.lock()) target->SetColor(adapter->ToSeatColor(color));
    });
    std::vector<Color> colors;
    // Setup mode offers the whole palette except the seat's own colour, even colours that other
    // seats already use.
    if (_domainModel->Mode() == ModelMode::Setup) {
        for (SeatColor candidate : SeatColorExtension::AvailableColors)
            if (candidate != seat->Color()) colors.push_back(_colorAdapter->ToColor(candidate));
    } else {
        // In other modes only the colours of free seats are offered. With seat A asking, seat B
        // naming a player and seat C free, the list holds just C's colour. If no other seat is
        // free, the selector is still shown, with an empty list.
        for (const auto& other : _domainModel->Seats())
            if (other && !other->PlayerId() && other->Color() != seat->Color())
                colors.push_back(_colorAdapter->ToColor(other->Color()));
    }
    _showColorSelector->Dispatch(std::make_shared<ColorSelectorData>(std::move(colors), std::move(picked)));
}

bool SeatEventProcessor::StoreDefaultCamera(Seat& seat) {
    const auto camera = _camera();
    const auto view = camera ? camera->CurrentSettings() : std::nullopt;
    // One test covers two cases: no camera is bound, or the camera has no current settings to
    // give.
    if (!view) {
        Log::Warn("There is no table camera to store as the default camera of seat {0}", seat.Color());
        return false;
    }
    const Vector3 position = GeneralExtensions::ToModelVector3(view->Position);
    Log::Debug("SeatUpdateDefaultCamera positions {0}, angle: '{1}', zoom: '{2}', rotation {3}.", position, view->Angle,
               view->Zoom, view->Rotation);
    seat.UpdateCameraSettings(position, view->Angle, view->Zoom, view->Rotation);
    return true;
}

// Does nothing without a current player or when error lines are off, which saves building the
// JSON. The current player is written first and again wherever the player list contains it.
void SeatEventProcessor::DumpPlayers() const {
    const auto& current = _domainModel->CurrentPlayer();
    if (!current || !Log::IsEnabled(LogLevel::Error)) return;
    auto describe = [](const Player& player) {
        nlohmann::ordered_json json;
        json["Id"] = player.Id();
        json["NetworkId"] = player.NetworkId();
        json["DisplayName"] = player.DisplayName();
        json["Color"] = EnumName(player.Color());
        json["IsHost"] = player.Host();
        json["IsMaster"] = player.IsMaster();
        json["IsOnline"] = player.IsOnline();
        json["AvatarUri"] = player.AvatarUri();
        // Names come from other players: invalid UTF-8 is replaced rather than thrown on.
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    Log::Local(LogLevel::Error, "Current player > " + describe(*current));
    for (const auto& player : _domainModel->Players())
        if (player) Log::Local(LogLevel::Error, "> " + describe(*player));
}

}  // namespace cv
