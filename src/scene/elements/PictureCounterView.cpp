/*
 * Shows the slide that the model's counter currently points to by putting its texture on the
 * renderer's material. SetValue either swaps the picture at once or starts a shake whose
 * completion swaps it, and both ways end in UpdatePicture, which reads the slide at that moment.
 */
#include "scene/elements/PictureCounterView.h"

#include "core/resources/IResourceManager.h"
#include "core/resources/ResourceStorage.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/GameObject.h"
#include "model/elements/PictureCounter.h"
#include "scene/IGameScene.h"
#include "service/records/ManifestInfo.h"

namespace cv {

ElementView* PictureCounterView::Init(SceneElement& element) {
    ElementView::Init(element);
    // The cast gives null for an element that is not a picture counter, and UpdatePicture then
    // does nothing.
    _counter = std::dynamic_pointer_cast<PictureCounter>(element.DomainElement());
    return this;
}

void PictureCounterView::SetValue(int32_t, bool animated) {
    // An object that is inactive in the hierarchy gets the new picture without the shake.
    if (animated && GetGameObject()->ActiveInHierarchy()) AnimateShuffle();
    else UpdatePicture();
}

void PictureCounterView::UpdatePicture() {
    MeshRenderer* renderer = Renderer();
    auto counter = _counter.lock();
    SceneElement* element = Owner();
    IGameScene* scene = element ? element->GameScene() : nullptr;
    if (!renderer || !renderer->SharedMaterial() || !counter || !scene || !scene->ResourceManager()) return;
    const auto atlas = counter->GetCurrentSlideAtlas();
    if (!atlas || !atlas->Resource) return;
    // The texture is only looked up in the storage here; when the lookup gives none, the material
    // is left as it was.
    if (auto texture = scene->ResourceManager()->Storage().Get<Texture2D>(atlas->Resource->Id))
        renderer->GetMaterial()->SetMainTexture(std::move(texture));
}

void PictureCounterView::AnimateShuffle() {
    auto shake = StartShake(ShuffleShakeDuration, ShuffleShakeStrength);
    if (!shake) return;
    // The picture changes at the end of the shake.
    shake->AddOnCompleteHandler([self = Handle<ElementView>(*this)](Tween&) {
        if (auto view = std::static_pointer_cast<PictureCounterView>(self.Lock())) view->UpdatePicture();
    });
    shake->Play();
}

}  // namespace cv
