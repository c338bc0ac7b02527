/*
 * Advances a phase by frame time and writes the glow power from it, rising or falling by the
 * direction flag. The phase runs on even while no material glows.
 */
#include "scene/elements/PulsarEffect.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "scene/mesh/MaterialTemplates.h"

namespace cv {

Material* PulsarEffect::GlowingMaterial() const {
    auto renderer = GetGameObject()->GetComponent<MeshRenderer>();
    if (!renderer) return nullptr;
    for (const auto& material : renderer->SharedMaterials())
        if (material && material->HasProperty(MaterialTemplates::GlowStrengthProperty)) return material.get();
    return nullptr;
}

void PulsarEffect::Update() {
    _t += Runtime::Instance().DeltaTime() / _duration;
    const float t = std::clamp(_t, 0.0f, 1.0f);
    if (Material* material = GlowingMaterial())
        material->SetFloat(MaterialTemplates::GlowPowerProperty, _intensity * (_pulseUp ? t : 1 - t));
    // The clamp above lets the last frame reach the exact end value; the overshoot is then
    // dropped, so 1.02 restarts at 0.
    if (_t > 1) {
        _t = 0;
        _pulseUp = !_pulseUp;
    }
}

}  // namespace cv
