#pragma once
// The requests to the table camera's controller: one line each.
#include "app/scene/CameraSettingsData.h"
#include "platform/compose/Signal.h"

namespace cv {

// Glide the table camera to a view.
class TweenSceneCameraSettingsSignal : public Signal<CameraSettingsData> {};
// Put the table camera at a view at once.
class SetSceneCameraSettingSignal : public Signal<CameraSettingsData> {};

}  // namespace cv
