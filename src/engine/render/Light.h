#pragma once
// A directional light: it shines along its object's forward (+z) with a colour and an
// intensity, while it is enabled on an active object. The ambient light is a render setting
// (RenderSettings). Main thread only.
#include <vector>

#include "engine/render/EnabledSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class Light final : public Component, public EnabledEntry {
public:
    Light() = default;

    const Vec4& Color() const { return _color; }
    void SetColor(const Vec4& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }

    // The enabled lights, in the order they were enabled.
    static const std::vector<Light*>& AllEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec4 _color{1, 1, 1, 1};
    float _intensity = 1;
};

}  // namespace cv
