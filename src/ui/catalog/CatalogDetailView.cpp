/*
 * Puts the loading state and the loaded picture into widgets held by weak pointers, so one that is
 * missing or already destroyed is skipped.
 */
#include "ui/catalog/CatalogDetailView.h"

#include "engine/content/Texture2D.h"
#include "engine/overlay/UITexture.h"
#include "base/Log.h"
#include "engine/scene/GameObject.h"

namespace cv {

void CatalogDetailView::Awake() {
    ViewBehaviour::Awake();
    // A pointer that was never set counts as expired too, so a live widget from the template wins
    // over the search.
    if (!Picture.expired()) return;
    auto* object = GetGameObject();
    auto textures = object ? object->GetComponentsInChildren<UITexture>(true) : std::vector<std::shared_ptr<UITexture>>{};
    if (!textures.empty()) Picture = textures.front();
    Log::Assert(!textures.empty(), "No texture widget in the catalog detail view '{0}'", object ? object->Name() : std::string());
}

void CatalogDetailView::OnDestroy() {
    ViewBehaviour::OnDestroy();
    CloseSignal.RemoveAllListeners();
}

void CatalogDetailView::ShowLoading(bool isVisible) {
    if (auto stub = LoadingStub.lock()) stub->SetActive(isVisible);
}

void CatalogDetailView::Init(const std::shared_ptr<Texture2D>& texture, int32_t width, int32_t height) {
    // Kept even when there is no widget to show it; the view shares ownership of the texture.
    _texture = texture;
    if (auto picture = Picture.lock()) {
        picture->SetMainTexture(texture);
        picture->SetSize(static_cast<float>(width), static_cast<float>(height));
    }
}

}  // namespace cv
