#pragma once
// The camera panel's mediator: a seat's button glides the table camera to that seat's camera;
// a preset's button recalls it, its remove button removes it, and the add button saves the
// view into the first free preset (all through the menu service). Seats and presets are shown
// again when the seats, the players or the presets change.
#include <memory>

#include "ui/framework/GuiMediator.h"
#include "ui/hud/CameraPanelView.h"

namespace cv {

class MenuService;
class Model;
class PlayerJoinedSignal;
class PlayerLeftSignal;
class SeatUpdatedSignal;
class SeatsRefreshedSignal;
class TweenSceneCameraSettingsSignal;

class CameraPanelMediator final : public GuiMediatorOf<CameraPanelView> {
public:
    explicit CameraPanelMediator(Injector& injector);

    Model* DomainModel;
    std::shared_ptr<cv::MenuService> MenuService;
    std::shared_ptr<cv::TweenSceneCameraSettingsSignal> TweenSceneCameraSettingsSignal;
    std::shared_ptr<cv::SeatsRefreshedSignal> SeatsRefreshedSignal;
    std::shared_ptr<cv::SeatUpdatedSignal> SeatUpdatedSignal;
    std::shared_ptr<cv::PlayerJoinedSignal> PlayerJoinedSignal;
    std::shared_ptr<cv::PlayerLeftSignal> PlayerLeftSignal;

    void OnRegister() override;
    void OnRemove() override;

private:
    void ShowSeats();
    void ShowPresets();
    void GoToSeat(int32_t index);

    ListenerId _seat = 0, _preset = 0, _remove = 0, _add = 0, _refreshed = 0, _updated = 0, _joined = 0, _left = 0;
};

}  // namespace cv
