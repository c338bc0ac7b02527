/*
 * Joins the idle detector to the player model. Init creates an object carrying the detector, which
 * calls SetAfk and StartAfkCamera when the player goes idle. In the other direction, a Here status
 * from the model dispatches the reset signal, whose handler calls the detector's ResetAfk. The
 * detector holds a plain pointer back, so it is cleared before the object or the controller goes.
 */
#include "scene/controllers/AfkDetectorController.h"

#include "app/signals/DomainSignals.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "scene/controllers/AfkDetector.h"
#include "scene/controllers/SceneControllerSignals.h"

namespace cv {

AfkDetectorController::AfkDetectorController(Dependencies dependencies) : _d(std::move(dependencies)) {}

// The listeners capture this and the detector points here, so both ties are cut before the members
// are destroyed.
AfkDetectorController::~AfkDetectorController() {
    StopListening();
    if (auto* detector = Detector()) detector->SetController(nullptr);
    if (_object) Scene::Current().DestroyImmediate(_object.get());
}

AfkDetector* AfkDetectorController::Detector() const {
    return _object ? _object->GetComponent<AfkDetector>().get() : nullptr;
}

void AfkDetectorController::StopListening() {
    if (_d.OnAfkStatusSet && _statusListener) _d.OnAfkStatusSet->RemoveListener(_statusListener);
    if (_d.AfkReset && _resetListener) _d.AfkReset->RemoveListener(_resetListener);
    _statusListener = _resetListener = 0;
}

void AfkDetectorController::Init() {
    // A second Init must not leave the first detector counting.
    StopListening();
    if (_object) {
        if (auto* old = Detector()) old->SetController(nullptr);
        Scene::Current().DestroyImmediate(_object.get());
        _object.reset();
    }
    // The template is registered once and holds only a name; the detector is added to each
    // instance afterwards.
    if (!Templates::Has(DetectorTemplate)) {
        ObjectTemplate detector;
        detector.Name = DetectorTemplate;
        Templates::Register(DetectorTemplate, detector);
    }
    _object = Templates::Instantiate(DetectorTemplate);
    if (_object) _object->AddComponent<AfkDetector>()->SetController(this);
    if (_d.OnAfkStatusSet)
        _statusListener = _d.OnAfkStatusSet->AddListener([this](const std::shared_ptr<Seat>& seat) { HandleModelAfkStatusSet(seat); });
    if (_d.AfkReset) _resetListener = _d.AfkReset->AddListener([this] { OnAfkResetHandler(); });
}

void AfkDetectorController::SetAfk(bool isAfk) {
    // The detector's flag changes before the model is touched, so a reset arriving during the
    // model calls finds the new state and does not end the away state twice.
    if (auto* detector = Detector()) detector->SetIsAfk(isAfk);
    auto player = _d.ClientModel ? _d.ClientModel->CurrentPlayer() : nullptr;
    if (!player) return;
    const auto status = isAfk ? AfkStatus::Away : AfkStatus::Here;
    auto seat = player->Seat();
    // Without a seat only SetAfk is called on the player, and there is no text status to change.
    if (seat) player->SetAfkStatus(status);
    player->SetAfk(status);
    if (seat && seat->UserTextStatus()) {
        if (isAfk) seat->UserTextStatus()->SetAfkStatus();
        else seat->UserTextStatus()->SetLastStatus();
    }
}

void AfkDetectorController::StartAfkCamera() {
    auto player = _d.ClientModel ? _d.ClientModel->CurrentPlayer() : nullptr;
    if (!player || !player->Seat()) return;
    if (_d.AfkCameraModeOn && _d.AfkCameraModeOn()) return;
    if (_d.AfkCameraAction) _d.AfkCameraAction->Dispatch();
}

void AfkDetectorController::HandleModelAfkStatusSet(const std::shared_ptr<Seat>& seat) {
    auto local = _d.ClientModel ? _d.ClientModel->CurrentPlayer() : nullptr;
    // Only Here for the local player passes, so marking the player away does not trigger a reset.
    if (!seat || !local || seat->Player() != local || local->AfkStatus() != AfkStatus::Here) return;
    // Only an away text is removed; another text the player chose stays.
    if (auto text = seat->UserTextStatus(); text && text->Current() && UserTextStatus::IsAway(text->Current().get()))
        text->SetCurrent(nullptr);
    if (_d.AfkReset) _d.AfkReset->Dispatch();
}

void AfkDetectorController::OnAfkResetHandler() {
    if (auto* detector = Detector()) detector->ResetAfk();
}

}  // namespace cv
