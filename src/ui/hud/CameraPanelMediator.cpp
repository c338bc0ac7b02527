/*
 * Connects the camera panel's buttons to the menu service and the scene camera, and fills the
 * panel from the model and that service. A change of seats or players leads to ShowSeats, which
 * goes on to ShowPresets, so both rows are built again from current state instead of being
 * patched. Seats are addressed by index from 0, presets by number from 1 up to the service's
 * total.
 */
#include "ui/hud/CameraPanelMediator.h"

#include "app/signals/DomainSignals.h"
#include "app/signals/SceneCameraSignals.h"
#include "app/signals/SignalOf.h"
#include "core/GeneralExtensions.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "service/records/CameraSettings.h"

namespace cv {

CameraPanelMediator::CameraPanelMediator(Injector& injector)
    : GuiMediatorOf(injector),
      DomainModel(&Model::Instance()),
      MenuService(injector.TryGet<cv::MenuService>()),
      TweenSceneCameraSettingsSignal(SignalOf<cv::TweenSceneCameraSettingsSignal>(injector)),
      SeatsRefreshedSignal(SignalOf<cv::SeatsRefreshedSignal>(injector)),
      SeatUpdatedSignal(SignalOf<cv::SeatUpdatedSignal>(injector)),
      PlayerJoinedSignal(SignalOf<cv::PlayerJoinedSignal>(injector)),
      PlayerLeftSignal(SignalOf<cv::PlayerLeftSignal>(injector)) {}

void CameraPanelMediator::OnRegister() {
    GuiMediatorOf::OnRegister();
    auto& view = GetView();
    _seat = view.SeatClickedSignal.AddListener([this](int32_t index) { GoToSeat(index); });
    _preset = view.PresetClickedSignal.AddListener([this](int32_t number) {
        if (MenuService) MenuService->GoToCamera(number);
    });
    _remove = view.PresetRemoveSignal.AddListener([this](int32_t number) {
        if (MenuService) MenuService->RemoveCamera(number);
        ShowPresets();
    });
    _add = view.AddClickedSignal.AddListener([this] {
        if (!MenuService) return;
        const int32_t total = MenuService->GetCameraPresetsTotal();
        // Takes the lowest free number: with a total of 4 and presets 1 and 3 saved, the view goes
        // into 2. Without the break it would fill 4 as well. When all are saved, nothing is
        // overwritten.
        for (int32_t n = 1; n <= total; ++n)
            if (!MenuService->IsCameraPresetSaved(n)) {
                MenuService->SaveCamera(n);
                break;
            }
        ShowPresets();
    });
    // The four model listeners ignore what the signal carries and read the whole seat list again.
    _refreshed = SeatsRefreshedSignal->AddListener([this](Model*) { ShowSeats(); });
    _updated = SeatUpdatedSignal->AddListener([this](const auto&) { ShowSeats(); });
    _joined = PlayerJoinedSignal->AddListener([this](const auto&) { ShowSeats(); });
    _left = PlayerLeftSignal->AddListener([this](const auto&) { ShowSeats(); });
    // Shows the seats and presets that were there before the listeners were added; no signal need
    // come for them.
    ShowSeats();
}

void CameraPanelMediator::OnRemove() {
    auto& view = GetView();
    view.SeatClickedSignal.RemoveListener(_seat);
    view.PresetClickedSignal.RemoveListener(_preset);
    view.PresetRemoveSignal.RemoveListener(_remove);
    view.AddClickedSignal.RemoveListener(_add);
    SeatsRefreshedSignal->RemoveListener(_refreshed);
    SeatUpdatedSignal->RemoveListener(_updated);
    PlayerJoinedSignal->RemoveListener(_joined);
    PlayerLeftSignal->RemoveListener(_left);
    GuiMediatorOf::OnRemove();
}

void CameraPanelMediator::ShowSeats() {
    GetView().ShowSeats(DomainModel ? DomainModel->Seats() : std::vector<std::shared_ptr<Seat>>{});
    // The current player's presets come with its seat.
    ShowPresets();
}

void CameraPanelMediator::ShowPresets() {
    std::vector<int32_t> saved;
    bool canAdd = false;
    // Without a service the total is 0, so the loop never touches the null pointer and the view
    // gets no presets and no add button. With a total of 3 and only preset 2 saved, it gets {2}
    // and true.
    const int32_t total = MenuService ? MenuService->GetCameraPresetsTotal() : 0;
    for (int32_t n = 1; n <= total; ++n) {
        if (MenuService->IsCameraPresetSaved(n))
            saved.push_back(n);
        else
            canAdd = true;
    }
    GetView().ShowPresets(saved, canAdd);
}

void CameraPanelMediator::GoToSeat(int32_t index) {
    if (!MenuService || index < 0) return;
    const auto cameras = MenuService->GetSeatsCameras();
    // The index comes from the model's seats but is used on the service's list of cameras, so it
    // is checked against that list's size and for an empty entry; such a click does nothing.
    if (static_cast<size_t>(index) >= cameras.size() || !cameras[static_cast<size_t>(index)]) return;
    // Refers into the local list, which therefore has to live until the dispatch below is done.
    const auto& settings = *cameras[static_cast<size_t>(index)];
    TweenSceneCameraSettingsSignal->Dispatch(CameraSettingsData(GeneralExtensions::ToEngineVector3(settings.Position),
                                                                settings.Angle, settings.Zoom, settings.Rotation));
}

}  // namespace cv
