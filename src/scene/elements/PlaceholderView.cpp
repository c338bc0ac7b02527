/*
 * Animates a placeholder with tweens for its plate and symbol and a steady turn applied each
 * frame. Start fades the plate in, SetSize starts size tweens that Keep plays and holds, and
 * Dispose kills the held ones before it destroys the object. A missing plate or symbol is skipped,
 * so either part works without the other.
 */
#include "scene/elements/PlaceholderView.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/ColorTweenProperty.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {

void PlaceholderView::Start() {
    auto background = _background.Lock();
    auto renderer = background ? background->GetGameObject()->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) return;
    std::shared_ptr<Material> material = renderer->GetMaterial();
    // The template's colour is saved before its alpha is cleared, since it is the target of the
    // fade.
    _backColor = material->Color();
    material->SetColor(Vec4(Vec3(_backColor), 0));
    auto fade = Tween::Create(FadeDuration);
    // Both lambdas hold the material by shared pointer, so it lives as long as the tween uses it.
    fade->Add(std::make_shared<ColorTweenProperty>([material] { return material->Color(); },
                                                   [material](const Vec4& color) { material->SetColor(color); },
                                                   _backColor, renderer.get()));
    fade->Play();
}

void PlaceholderView::Update() {
    if (auto preloader = _preloader.Lock()) preloader->Rotate(Vec3(0, TurnSpeed * Runtime::Instance().DeltaTime(), 0));
}

void PlaceholderView::SetSize(float x, float y, float z) {
    if (auto background = _background.Lock()) {
        auto grow = Tween::Create(ResizeDuration);
        grow->SetEase(Ease::QuadOut);
        grow->Add(std::make_shared<TransformTweenProperty>(*background, TransformTweenProperty::Kind::LocalScale,
                                                           Vec3(x, y, z)));
        Keep(std::move(grow));
    }
    // A size of 2 by 1 gives 0.7, so a symbol of scale 1 shrinks; 2 by 2 gives 1.4 and leaves it
    // alone. The height y plays no part.
    const float size = 0.7f * std::min(x, z);
    if (auto preloader = _preloader.Lock(); preloader && size < preloader->LocalScale().x) {
        auto shrink = Tween::Create(ResizeDuration);
        shrink->Add(
            std::make_shared<TransformTweenProperty>(*preloader, TransformTweenProperty::Kind::LocalScale, Vec3(size)));
        Keep(std::move(shrink));
    }
}

void PlaceholderView::Keep(std::shared_ptr<Tween> tween) {
    // Finished tweens are dropped on each addition, which keeps the list from growing with
    // repeated resizes.
    std::erase_if(_tweens, [](const auto& kept) { return !kept->IsRunning(); });
    tween->Play();
    _tweens.push_back(std::move(tween));
}

void PlaceholderView::Dispose() {
    for (const auto& tween : _tweens) tween->Kill();
    _tweens.clear();
    if (auto* object = GetGameObject()) Scene::Current().Destroy(object);
}

}  // namespace cv
