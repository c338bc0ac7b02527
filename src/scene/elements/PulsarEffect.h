#pragma once
// The pulsing glow of a glowing mesh: the glow power of the first material of the object's
// renderer that glows ("_GlowStrength") rises from 0 to `Intensity` in one second, falls back
// in the next, and so on without end.
#include <memory>

#include "engine/runtime/Behaviour.h"

namespace cv {

class Material;

class PulsarEffect final : public Behaviour {
public:
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<Material> _material;
    float _intensity = 0;
    float _t = 0;
    float _duration = 1;
    bool _pulseUp = true;
};

}  // namespace cv
