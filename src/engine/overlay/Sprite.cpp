#include "engine/overlay/Sprite.h"

#include <algorithm>

#include "engine/overlay/OverlayArt.h"

namespace cv {

std::shared_ptr<SpriteAtlas> Sprite::Atlas() const {
    if (_atlas || _atlasName.empty()) return _atlas;
    return OverlayArt::Atlas(_atlasName);
}

const SpriteFrame* Sprite::Frame() const {
    // The atlas is held by the sprite or by the overlay's art, which outlive the frame's use.
    const SpriteAtlas* atlas = _atlas ? _atlas.get() : _atlasName.empty() ? nullptr : OverlayArt::Atlas(_atlasName).get();
    if (!atlas) return nullptr;
    auto it = atlas->Sprites.find(_spriteName);
    return it == atlas->Sprites.end() ? nullptr : &it->second;
}

void Sprite::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Sprite::MakePixelPerfect() {
    if (const auto* frame = Frame()) SetSize(static_cast<float>(frame->Width), static_cast<float>(frame->Height));
}

}  // namespace cv
