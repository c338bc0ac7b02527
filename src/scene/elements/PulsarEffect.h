#pragma once
// The pulsing glow of a glowing mesh: the glow power of the first material of the object's
// renderer that glows ("_GlowStrength") rises from 0 to `Intensity` in one second, falls back
// in the next, and so on without end. The material is looked up on the renderer each frame:
// the element's view gives the renderer a material of its own after the mesh was made, and
// the pulse must drive the one that is drawn.
#include <memory>

#include "engine/runtime/Behaviour.h"

namespace cv {

class Material;

class PulsarEffect final : public Behaviour {
public:
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }

protected:
    void Update() override;

private:
    // The glowing material the renderer draws now; null without one.
    Material* GlowingMaterial() const;

    float _intensity = 0;
    float _t = 0;
    float _duration = 1;
    bool _pulseUp = true;
};

}  // namespace cv
