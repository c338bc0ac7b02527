#pragma once
// The least a component that shows one texture offers (the overlay's texture widget):
// what the language-dependent picture needs of it.
#include <memory>

namespace cv {

class Texture2D;

class ITextureWidget {
public:
    virtual ~ITextureWidget() = default;
    virtual void SetMainTexture(std::shared_ptr<Texture2D> texture) = 0;
};

}  // namespace cv
