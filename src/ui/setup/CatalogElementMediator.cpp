/*
 * Answers a catalog entry's picture requests: each one brings an address and its own reply signal,
 * and the fetched texture is dispatched on that signal instead of being set on the view.
 */
#include "ui/setup/CatalogElementMediator.h"

#include "core/resources/IResourceManager.h"
#include "engine/content/Texture2D.h"
#include "platform/compose/Injector.h"

namespace cv {

CatalogElementMediator::CatalogElementMediator(Injector& injector) : ResManager(injector.TryGet<IResourceManager>()) {}

void CatalogElementMediator::OnRegister() {
    _load = GetView().LoadTextureSignal.AddListener(
        [this](const std::string& url, const std::shared_ptr<CatalogElementView::TextureSignal>& done) { LoadTexture(url, done); });
}

void CatalogElementMediator::OnRemove() { GetView().LoadTextureSignal.RemoveListener(_load); }

// The completion callback captures the reply signal and not the mediator, so a fetch may finish
// after the mediator is gone. As the signal belongs to a single request, a reused slot can ignore
// an old picture and still receive the new one.
void CatalogElementMediator::LoadTexture(const std::string& url,
                                         const std::shared_ptr<CatalogElementView::TextureSignal>& onDoneSignal) {
    if (!ResManager || !onDoneSignal) return;
    auto loaded = ResManager->GetAsync<Texture2D>(url, false, nullptr, false);
    if (!loaded) return;
    // The fetch holds the signal; a slot that moved on has stopped listening to it.
    loaded->Add([onDoneSignal](const std::shared_ptr<Texture2D>& texture) { onDoneSignal->Dispatch(texture); });
}

}  // namespace cv
