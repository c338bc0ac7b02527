#include "scene/elements/PulsarEffect.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "scene/mesh/MaterialTemplates.h"

namespace cv {

void PulsarEffect::Awake() {
    auto renderer = GetGameObject()->GetComponent<MeshRenderer>();
    if (!renderer) return;
    for (const auto& material : renderer->SharedMaterials())
        if (material && material->HasProperty(MaterialTemplates::GlowStrengthProperty)) {
            _material = material;
            return;
        }
}

void PulsarEffect::Update() {
    _t += Runtime::Instance().DeltaTime() / _duration;
    const float t = std::clamp(_t, 0.0f, 1.0f);
    if (_material) _material->SetFloat(MaterialTemplates::GlowPowerProperty, _intensity * (_pulseUp ? t : 1 - t));
    if (_t > 1) {
        _t = 0;
        _pulseUp = !_pulseUp;
    }
}

}  // namespace cv
