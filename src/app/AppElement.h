#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {
// The names of named injections: the context binds the first three, the scene build
// commands the others.
enum class AppElement : int32_t {
    APP_INIT_QUEUE = 0,
    APP_STARTUP_CAMERA = 1,
    SCENE_INIT_QUEUE = 2,
    SCENE = 3,
    SCENE_ROOT = 4,
    SCENE_TABLE_CONTAINER = 5,
    SCENE_SURFACE = 6,
    SCENE_LIGHT = 7,
    SCENE_CAMERA_VIEW_ROOT = 8,
    SCENE_CAMERA = 9,
    SCENE_PLACEHOLDER = 10
};
}  // namespace cv
CV_ENUM_NAMES(cv::AppElement, APP_INIT_QUEUE, APP_STARTUP_CAMERA, SCENE_INIT_QUEUE, SCENE, SCENE_ROOT, SCENE_TABLE_CONTAINER,
              SCENE_SURFACE, SCENE_LIGHT, SCENE_CAMERA_VIEW_ROOT, SCENE_CAMERA, SCENE_PLACEHOLDER);
