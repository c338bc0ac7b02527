#pragma once
// The scene-wide render settings: the ambient light, the fog and the skybox material. One
// current set, which each camera's view copies when it is drawn. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/scene/EngineMath.h"

namespace cv {

class Material;

enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
// Trilight blends the sky, equator and ground colours by the surface's normal; Flat (and
// Skybox, which has no probe here) lights every surface with the sky colour.
enum class AmbientMode : int32_t { Skybox = 0, Trilight = 1, Flat = 3 };

struct RenderSettings {
    bool Fog = false;
    cv::FogMode FogMode = cv::FogMode::ExponentialSquared;
    Vec4 FogColor{0.5f, 0.5f, 0.5f, 1};
    float FogDensity = 0.01f;
    // Linear fog runs from the start to the end distance.
    float FogStartDistance = 0;
    float FogEndDistance = 300;

    cv::AmbientMode AmbientMode = cv::AmbientMode::Flat;
    Vec4 AmbientSkyColor{0.2f, 0.2f, 0.2f, 1};
    Vec4 AmbientEquatorColor{0.1f, 0.1f, 0.1f, 1};
    Vec4 AmbientGroundColor{0.05f, 0.05f, 0.05f, 1};
    float AmbientIntensity = 1;

    // Drawn behind everything by cameras that clear to the skybox; a "RenderFX/Skybox"
    // material. Without one those cameras clear to their background colour.
    std::shared_ptr<Material> Skybox;

    static RenderSettings& Current();
};

}  // namespace cv
