/*
 * Edits a private copy of a numeric counter's value and shows it with its difference from the
 * opening value. Init accepts the element, takes the value, fits the model and then binds the
 * controls. Buttons, keys and wheel all end in ChangeValue, which limits the value and refreshes
 * the labels. The scale found by AdaptScale feeds the font size, so it has to be computed before
 * the labels are first updated.
 */
#include "ui/hand/CounterPanelView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Widget.h"
#include "model/elements/Counter.h"
#include "model/elements/PictureCounter.h"
#include "service/records/ManifestInfo.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/hand/ElementNames.h"

namespace cv {

void CounterPanelView::Init(std::shared_ptr<IResourceManager>, std::shared_ptr<IInputManager> input, int32_t face,
                            std::shared_ptr<SceneElement> counter, std::shared_ptr<Texture2D> targeTexture,
                            std::shared_ptr<Mesh> targetMesh, const Vec3& bounding) {
    _bounding = bounding;
    _input = std::move(input);
    // A picture counter shows slides, not a number: it has an editor of its own.
    auto element = counter ? counter->DomainElement() : nullptr;
    auto numeric = std::dynamic_pointer_cast<Counter>(element);
    // The cast to Counter alone does not rule out a picture counter, so that kind is tested
    // separately. On rejection ElementCounter stays empty, and ValueTarget then gives the mediator
    // nothing to write to.
    if (!numeric || std::dynamic_pointer_cast<PictureCounter>(element)) {
        Log::Error("Element {0} is not a counter!", ElementNames::Of(counter.get()));
        return;
    }
    ElementCounter = std::move(numeric);
    // StartValue stays fixed from here on as the base of the difference label.
    CurrentValue = StartValue = ElementCounter->CounterState()->CounterValue();
    ShowModel(targeTexture, targetMesh, face);
    AdaptScale();
    BindButtons();
    UpdateLabels();
}

void CounterPanelView::BindButtons() {
    BindClosePanel();
    // These are base steps: ChangeValue still applies the Shift factor, so the 100 button steps by
    // 1000 while Shift is held.
    BindStep(PlusBtn, DescreteStep);
    BindStep(Plus10Btn, DescreteStep2);
    BindStep(Plus100Btn, DescreteStep3);
    BindStep(MinusBtn, -DescreteStep);
    BindStep(Minus10Btn, -DescreteStep2);
    BindStep(Minus100Btn, -DescreteStep3);
}

void CounterPanelView::UpdateLabels() {
    if (auto label = CurrentValueLabel.lock()) label->SetText(std::to_string(CurrentValue));
    const int32_t difference = CurrentValue - StartValue;
    // Only a positive difference needs its sign added: opened at 5, a value of 8 shows +3, 2 shows
    // -3 and 5 shows 0.
    if (auto label = DiffLabel.lock()) label->SetText(difference >= 1 ? "+" + std::to_string(difference) : std::to_string(difference));
    AdaptFontSize();
}

void CounterPanelView::AdaptFontSize() {
    auto label = CurrentValueLabel.lock();
    if (!label) return;
    const float fontSize = ElementCounter && ElementCounter->Manifest() ? ElementCounter->Manifest()->CounterFontSize : 0;
    // A manifest font size of 0.25 at scale 1.5 gives 37.5, rounded up to 38. Without a manifest
    // the size is 0.
    label->SetFontSize(static_cast<int32_t>(std::ceil(fontSize * 100 * _scale)));
}

void CounterPanelView::AdaptScale() {
    const auto manifest = ElementCounter ? ElementCounter->Manifest() : nullptr;
    if (!manifest) return;
    // The zoom comes before the atlas checks, so the model is fitted even when the label's scale
    // cannot be worked out.
    SetModelZoom(OverlayUiHelper::GetDetailZoomScale(*manifest, RenderCamera::PixelPerfect, _bounding));
    const Vec2 root = OverlayUiHelper::GetRootSize(RenderCamera::PixelPerfect);
    if (!manifest->Atlases) return;
    if (manifest->Atlases->empty() || manifest->Atlases->front().Sprites.empty()) {
        Log::Warn("Counter {0} has no picture to fit its value to: scale 1", manifest->ElementName);
        _scale = 1;
        return;
    }
    const auto& sprite = manifest->Atlases->front().Sprites.front();
    const float boundingHeight = manifest->BoundingBox ? manifest->BoundingBox->Y : 0;
    // Both heights are divisors below, so zero or less has to stop here.
    if (sprite.Height <= 0 || boundingHeight <= 0) {
        Log::Warn("Counter {0} has no picture or bounding height to fit its value to: scale 1", manifest->ElementName);
        _scale = 1;
        return;
    }
    const float height = static_cast<float>(sprite.Height);
    // The picture takes at most three quarters of the root's height and is not enlarged beyond its
    // own.
    const float shown = std::floor(std::min(0.75f * root.y, height));
    // With a root height of 1000, a sprite height of 1000 and a bounding height of 5, shown is 750
    // and the scale 750 / 5 / 100 = 1.5. A sprite 400 high is shown whole and gives 0.8.
    _scale = shown / height * height / boundingHeight / 100;
    if (auto area = ElementArea.lock()) area->SetSize(static_cast<float>(sprite.Width), shown);
}

void CounterPanelView::ChangeValue(int32_t value) {
    // In 64 bits: ten times a wheel step clamped to the integer range does not fit 32.
    int64_t step = value;
    const Input& keys = Input::Instance();
    if (keys.GetKey(KeyCode::LeftShift) || keys.GetKey(KeyCode::RightShift)) step *= 10;
    // Passes only the direction, because the 64-bit step may not fit the parameter. The sound
    // plays even when the limit keeps the value unchanged.
    PlayChangeSound(step < 0 ? -1 : 1);
    // The sum is limited before it is narrowed: 9990 plus 100 gives 9999.
    CurrentValue = static_cast<int32_t>(std::clamp<int64_t>(int64_t{CurrentValue} + step, -MaxValue, MaxValue));
    UpdateLabels();
}

}  // namespace cv
