#pragma once
// The mediator of one catalog entry: it fetches the entry's preview pictures through the
// resource service (not stored, cache allowed) and hands each to the signal it was asked with.
#include <memory>

#include "platform/compose/Mediator.h"
#include "ui/setup/CatalogElementView.h"

namespace cv {

class IResourceManager;
class Injector;

class CatalogElementMediator final : public MediatorOf<CatalogElementView> {
public:
    explicit CatalogElementMediator(Injector& injector);

    std::shared_ptr<IResourceManager> ResManager;

    void OnRegister() override;
    void OnRemove() override;
    void LoadTexture(const std::string& url, const std::shared_ptr<CatalogElementView::TextureSignal>& onDoneSignal);

private:
    ListenerId _load = 0;
};

}  // namespace cv
