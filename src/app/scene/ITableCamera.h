#pragma once
// The table camera as the application layer reads it: the view it shows now. The table
// scene implements it (the application layer names no scene type); none while the scene has
// no camera.
#include <optional>

#include "app/scene/CameraSettingsData.h"

namespace cv {

class ITableCamera {
public:
    virtual ~ITableCamera() = default;
    virtual std::optional<CameraSettingsData> CurrentSettings() const = 0;
};

}  // namespace cv
