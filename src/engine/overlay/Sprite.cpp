#include "engine/overlay/Sprite.h"

#include <algorithm>

namespace cv {

const SpriteFrame* Sprite::Frame() const {
    if (!_atlas) return nullptr;
    auto it = _atlas->Sprites.find(_spriteName);
    return it == _atlas->Sprites.end() ? nullptr : &it->second;
}

void Sprite::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Sprite::MakePixelPerfect() {
    if (const auto* frame = Frame()) SetSize(static_cast<float>(frame->Width), static_cast<float>(frame->Height));
}

}  // namespace cv
