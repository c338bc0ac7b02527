#pragma once
// Turns the model's seat events into the seat signals of the players panel, the hand panel,
// the idle and hidden-area controllers and the turn panels; moves the table camera to a
// seat's saved view; offers the colour selector when a seat asks for another colour; stores
// the table camera's view as a seat's default (saved only in setup mode); and puts a player's
// pointer back to its plain picture when the player's hand changed.
//
// Judgements kept here:
//   - An event without a seat is refused (false) in every mode, not only for a demo player.
//   - The dump of the players after "Model.Seat.Updated" is written at error level as lines
//     that stay on this device: it names every player, and error lines are otherwise
//     reported off the device.
//   - A seat that names a player counts as taken when the colours of free seats are offered,
//     even while that player is not yet known to this client.
// Main thread (the event pump).
#include <functional>
#include <memory>

#include "model/events/EventProcessor.h"

namespace cv {

class AfkStatusSetSignal;
class ColorAdapter;
class IAudioManager;
class Injector;
class IPlayerCursors;
class ITableCamera;
class Model;
class PlayerNeedHandSignal;
class Seat;
class SeatHandUpdatedSignal;
class SeatsRefreshedSignal;
class SeatUpdatedSignal;
class ShowColorSelectorSignal;
class TextStatusSetSignal;
class TurnbasedUpdateSignal;
class TweenSceneCameraSettingsSignal;
struct CameraSettings;

class SeatEventProcessor : public TypedEventProcessor<std::shared_ptr<Seat>> {
public:
    explicit SeatEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Seat>>>& e) override;

private:
    bool GoToCamera(const std::shared_ptr<CameraSettings>& settings);
    void OfferColors(const std::shared_ptr<Seat>& seat);
    bool StoreDefaultCamera(Seat& seat);
    void DumpPlayers() const;

    std::shared_ptr<TurnbasedUpdateSignal> _turnbasedUpdateSignal;
    std::shared_ptr<TextStatusSetSignal> _textStatusSetSignal;
    std::shared_ptr<AfkStatusSetSignal> _afkStatusSetSignal;
    std::shared_ptr<SeatUpdatedSignal> _seatUpdatedSignal;
    std::shared_ptr<SeatHandUpdatedSignal> _seatHandUpdatedSignal;
    std::shared_ptr<PlayerNeedHandSignal> _playerNeedHandSignal;
    // Injected, never dispatched.
    std::shared_ptr<SeatsRefreshedSignal> _seatsRefreshedSignal;
    std::shared_ptr<TweenSceneCameraSettingsSignal> _tweenSceneCameraSignal;
    std::shared_ptr<ShowColorSelectorSignal> _showColorSelector;
    // The table camera, asked for when it is needed: its controller is made once, and made
    // before the scene's camera rig exists it would have no rig to drive.
    std::function<std::shared_ptr<ITableCamera>()> _camera;
    // The scene's parts; none before the scene is bound.
    std::shared_ptr<IPlayerCursors> _cursors;
    std::shared_ptr<ColorAdapter> _colorAdapter;
    Model* _domainModel;
    std::shared_ptr<IAudioManager> _audioManager;
};

}  // namespace cv
