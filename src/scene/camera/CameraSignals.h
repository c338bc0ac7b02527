#pragma once
// The signals of the table camera's model and rig: one line each.
#include <cstdint>

#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"
// The rig's frame signal is the scene's UpdateSignal.
#include "scene/SceneSignals.h"

namespace cv {

enum class SceneCameraMode : int32_t;

// One of the camera's numbers changed; carries the stored value.
class FloatChanged : public Signal<float> {};
class Vector3Changed : public Signal<Vec3> {};
// Any of the camera's numbers changed.
class CameraChangedSignal : public Signal<> {};
class SceneCameraModeChanged : public Signal<SceneCameraMode> {};
// The rotation mode was switched back to panning.
class LockRotationResetSignal : public Signal<> {};

}  // namespace cv
