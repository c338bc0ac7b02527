#pragma once
// The camera presets of the local player and the table's zero camera, as menus and panels
// reach them. Presets are addressed by index from 0; the zero camera is index -1.
#include <cstdint>

namespace cv {

class ICameraPresetService {
public:
    virtual ~ICameraPresetService() = default;
    virtual void GotoCameraPreset(int32_t index) = 0;
    // False when the table has no zero camera.
    virtual bool GotoZeroCamera() = 0;
    virtual void RemoveCameraPreset(int32_t index) = 0;
    // The built-in default settings become the table's zero camera.
    virtual void ResetZeroCamera() = 0;
    virtual void SaveCameraPreset(int32_t index) = 0;
    // The current view becomes the table's zero camera.
    virtual void SetZeroCamera() = 0;
    // The current view becomes the last view of the local player's seat: the player ends a
    // turn, and the seat's next turn in hot-seat play starts there.
    virtual void SaveLastCamera() = 0;
};

}  // namespace cv
