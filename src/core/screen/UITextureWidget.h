#pragma once
// The overlay's texture widget seen as the texture widget the language-dependent picture
// needs (the engine's widgets know nothing of the client's interfaces).
#include <memory>

#include "core/screen/ITextureWidget.h"
#include "engine/overlay/UITexture.h"

namespace cv {

class GameObject;

class UITextureWidget final : public ITextureWidget {
public:
    explicit UITextureWidget(std::shared_ptr<UITexture> texture) : _texture(std::move(texture)) {}
    void SetMainTexture(std::shared_ptr<Texture2D> texture) override { _texture->SetMainTexture(std::move(texture)); }

    // The object's own texture widget, else its overlay texture adapted; null for neither.
    static std::shared_ptr<ITextureWidget> Find(const GameObject& object);

private:
    std::shared_ptr<UITexture> _texture;
};

}  // namespace cv
