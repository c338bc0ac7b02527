/*
 * Lets the user step through the slides of a picture counter shown enlarged. Init finds the
 * counter behind the scene object, takes its index and slide count, and binds the buttons.
 * ChangeValue then moves CurrentValue and refreshes the name and the texture from it. The counter
 * itself is not written here: ValueTarget names the one that may receive the value.
 */
#include "ui/hand/PictureCounterPanelView.h"

#include <cmath>

#include "base/Log.h"
#include "core/resources/IResourceManager.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Widget.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "model/elements/PictureCounter.h"
#include "service/records/ManifestInfo.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/hand/ElementNames.h"

namespace cv {

void PictureCounterPanelView::Init(std::shared_ptr<IResourceManager> resources, std::shared_ptr<IInputManager> input,
                                   int32_t face, std::shared_ptr<SceneElement> counter, std::shared_ptr<Texture2D> targeTexture,
                                   std::shared_ptr<Mesh> targetMesh, const Vec3& bounding) {
    _resources = std::move(resources);
    _input = std::move(input);
    _bounding = bounding;
    // The model is shown before the element is checked, so it appears even if the counter is then
    // rejected.
    ShowModel(targeTexture, targetMesh, face);
    auto element = counter ? counter->DomainElement() : nullptr;
    // The cast of a null element gives null too, so a missing scene object ends in the error
    // branch below.
    DomainCounter = std::dynamic_pointer_cast<PictureCounter>(element);
    if (!DomainCounter) {
        // A picture counter's scene object by its kind, whose element is of another class.
        const bool pictureKind = element && element->Manifest() &&
                                 element->Manifest()->ElementType == GameElementType::PictureCounters;
        if (pictureKind)
            Log::Error("Picture counter {0} has no correct domain element!", ElementNames::Of(counter.get()));
        else
            Log::Error("Element {0} is not a picture counter!", ElementNames::Of(counter.get()));
        // Leaving here skips the button binding, and with DomainCounter null the other methods
        // return early.
        return;
    }
    CurrentValue = StartValue = DomainCounter->Index();
    // A counter without slides gets -1, which ChangeValue takes as the sign to do nothing.
    _maxValue = DomainCounter->Count() - 1;
    BindButtons();
    UpdateLabels();
    UpdateTexture();
}

void PictureCounterPanelView::BindButtons() {
    BindClosePanel();
    BindStep(PlusBtn, DescreteStep);
    BindStep(MinusBtn, -DescreteStep);
}

std::shared_ptr<Counter> PictureCounterPanelView::ValueTarget() const {
    // Without slides there is no picture to write.
    return DomainCounter && DomainCounter->Count() > 0 ? DomainCounter : nullptr;
}

void PictureCounterPanelView::UpdateLabels() {
    auto label = CurrentValueLabel.lock();
    if (!label || !DomainCounter) return;
    auto slide = DomainCounter->GetSlide(CurrentValue);
    label->SetText(slide ? slide->Name : std::string());
}

// Looks up the texture for the slide being edited, CurrentValue. If the atlas, its resource, the
// texture or the renderer is missing, the previous picture stays.
void PictureCounterPanelView::UpdateTexture() {
    if (!DomainCounter) return;
    auto atlas = DomainCounter->GetAtlasForSlide(CurrentValue);
    if (!atlas || !atlas->Resource) return;
    auto texture = _resources ? _resources->Get<Texture2D>(atlas->Resource->Id) : nullptr;
    auto renderer = MeshRenderer.lock();
    if (!renderer || !texture) return;
    if (const auto& material = renderer->SharedMaterial()) material->SetMainTexture(texture);
    AdaptScale();
}

void PictureCounterPanelView::AdaptScale() {
    const auto manifest = DomainCounter ? DomainCounter->Manifest() : nullptr;
    if (!manifest) return;
    SetModelZoom(OverlayUiHelper::GetDetailZoomScale(*manifest, RenderCamera::PixelPerfect, _bounding));
    if (!manifest->Atlases) return;
    auto atlas = DomainCounter->GetCurrentSlideAtlas();
    if (!atlas || atlas->Sprites.empty()) return;
    if (auto area = ElementArea.lock())
        area->SetSize(static_cast<float>(atlas->Sprites.front().Width), static_cast<float>(atlas->Sprites.front().Height));
}

void PictureCounterPanelView::AdaptFontSize() {
    auto label = CurrentValueLabel.lock();
    const auto manifest = DomainCounter ? DomainCounter->Manifest() : nullptr;
    // The manifest's size is scaled by 100 and rounded up to a whole number: 0.255 gives 25.5 and
    // so 26.
    if (label && manifest) label->SetFontSize(static_cast<int32_t>(std::ceil(manifest->CounterFontSize * 100)));
}

void PictureCounterPanelView::ChangeValue(int32_t value) {
    if (!DomainCounter || _maxValue < 0) return;
    PlayChangeSound(value);
    // The sums are done in 64 bits so that a large step cannot overflow. The remainder in C++
    // takes the sign of the dividend, hence the added slide count: with 5 slides, a step of -3
    // from 1 gives -2, then -2 + 5 = 3. A step of 1 from 4 gives 5 and wraps to 0.
    const int64_t slides = int64_t{_maxValue} + 1;
    const int64_t moved = int64_t{CurrentValue} + value;
    CurrentValue = static_cast<int32_t>((moved % slides + slides) % slides);
    UpdateLabels();
    UpdateTexture();
}

}  // namespace cv
