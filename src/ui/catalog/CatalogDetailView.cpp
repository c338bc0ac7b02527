#include "ui/catalog/CatalogDetailView.h"

#include "engine/content/Texture2D.h"
#include "engine/overlay/UITexture.h"
#include "engine/scene/GameObject.h"

namespace cv {

void CatalogDetailView::ShowLoading(bool isVisible) {
    if (auto stub = LoadingStub.lock()) stub->SetActive(isVisible);
}

void CatalogDetailView::Init(const std::shared_ptr<Texture2D>& texture, int32_t width, int32_t height) {
    _texture = texture;
    if (auto picture = Picture.lock()) {
        picture->SetMainTexture(texture);
        picture->SetSize(static_cast<float>(width), static_cast<float>(height));
    }
}

}  // namespace cv
