#pragma once
// Marks the local player away after three minutes without input, and present again on the
// next input: the player's and the seat's away status (sent to the other players), the
// seat's text status, and the away camera flight. A status set to Here for the local player
// elsewhere ends the away state here too. Only the game mode makes it. A second Init
// replaces the detector, so only one ever counts.
#include <functional>
#include <memory>

#include "platform/compose/Signal.h"

namespace cv {

class AfkCameraActionSignal;
class AfkDetector;
class AfkQuitSignal;
class AfkResetSignal;
class AfkStatusSetSignal;
class GameObject;
class Model;
class Seat;

class AfkDetectorController {
public:
    static constexpr const char* DetectorTemplate = "AFKDetector";

    struct Dependencies {
        Model* ClientModel = nullptr;
        std::shared_ptr<AfkCameraActionSignal> AfkCameraAction;
        std::shared_ptr<AfkQuitSignal> AfkQuit;
        std::shared_ptr<AfkStatusSetSignal> OnAfkStatusSet;
        std::shared_ptr<AfkResetSignal> AfkReset;
        // Whether the camera's away mode is on (the camera controller's flag).
        std::function<bool()> AfkCameraModeOn;
    };

    explicit AfkDetectorController(Dependencies dependencies);
    ~AfkDetectorController();
    AfkDetectorController(const AfkDetectorController&) = delete;
    AfkDetectorController& operator=(const AfkDetectorController&) = delete;

    void Init();
    void SetAfk(bool isAfk);
    void StartAfkCamera();

    Model* ClientModel() const { return _d.ClientModel; }
    const std::shared_ptr<AfkQuitSignal>& AfkQuit() const { return _d.AfkQuit; }
    AfkDetector* Detector() const;

private:
    void HandleModelAfkStatusSet(const std::shared_ptr<Seat>& seat);
    void OnAfkResetHandler();
    void StopListening();

    Dependencies _d;
    std::shared_ptr<GameObject> _object;
    ListenerId _statusListener = 0;
    ListenerId _resetListener = 0;
};

}  // namespace cv
