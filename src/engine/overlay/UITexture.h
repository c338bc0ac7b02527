#pragma once
// A widget that shows a whole texture.
#include <memory>

#include "engine/overlay/Widget.h"

namespace cv {

class Texture2D;

class UITexture final : public Widget {
public:
    UITexture() = default;
    const std::shared_ptr<Texture2D>& MainTexture() const { return _texture; }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { _texture = std::move(texture); }

private:
    std::shared_ptr<Texture2D> _texture;
};

}  // namespace cv
