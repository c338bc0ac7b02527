/*
 * Keeps a counter's value usable as an index into the manifest's slides and looks up the slide and
 * atlas it stands for. Count reads the manifest on each call, and SetValue, GetSlide and
 * CurrentSlide test it before they go further, so a missing record ends in no slide or no change.
 * A slide names its atlas by position, which AtlasAt checks separately. Slide writes through
 * SetValue, while Randomize hands its draw to a ChangeCounterValueAction.
 */
#include "model/elements/PictureCounter.h"

#include <algorithm>

#include "commands/state/ChangeCounterValueAction.h"
#include "base/Clock.h"
#include "model/Model.h"
#include "base/Random.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"

namespace cv {

int32_t PictureCounter::Count() const {
    const auto& manifest = Manifest();
    if (!manifest || !manifest->PictureCounterInfo) return 0;
    return static_cast<int32_t>(manifest->PictureCounterInfo->Slides.size());
}

void PictureCounter::SetValue(int32_t newValue) {
    int32_t count = Count();
    // Without slides there is no picture to show, and wrapping would never end.
    if (count <= 0) return;
    // The remainder keeps the sign of newValue, hence the second step: with 5 slides, 7 becomes 2,
    // while -1 stays -1 here and then becomes 4.
    newValue %= count;
    if (newValue < 0) newValue += count;
    Counter::SetValue(newValue);
}

void PictureCounter::Slide() {
    if (Count() <= 0 || !AllowInteractLocked()) return;
    SetValue(Index() + 1 < Count() ? Index() + 1 : 0);
}

std::optional<SlideInfo> PictureCounter::GetSlide(int32_t index) const {
    int32_t count = Count();
    // std::clamp needs an upper bound of at least 0, so an empty list has to leave first. With 4
    // slides, index 9 gives slide 3.
    if (count <= 0) return std::nullopt;
    return Manifest()->PictureCounterInfo->Slides[static_cast<size_t>(std::clamp(index, 0, count - 1))];
}

std::optional<AtlasInfo> PictureCounter::AtlasAt(int32_t order) const {
    const auto& manifest = Manifest();
    if (!manifest || !manifest->Atlases || order < 0 || order >= static_cast<int32_t>(manifest->Atlases->size()))
        return std::nullopt;
    return (*manifest->Atlases)[static_cast<size_t>(order)];
}

std::optional<AtlasInfo> PictureCounter::GetAtlasForSlide(int32_t index) const {
    auto slide = GetSlide(index);
    if (!slide) return std::nullopt;
    return AtlasAt(slide->Order);
}

std::optional<SlideInfo> PictureCounter::CurrentSlide() const {
    int32_t index = Index();
    if (index < 0 || index >= Count()) return std::nullopt;
    return Manifest()->PictureCounterInfo->Slides[static_cast<size_t>(index)];
}

std::optional<AtlasInfo> PictureCounter::GetCurrentSlideAtlas() const {
    auto slide = CurrentSlide();
    if (!slide) return std::nullopt;
    return AtlasAt(slide->Order);
}

bool PictureCounter::AllowRandomize() {
    bool allowed = ConstBehaviour().AllowRandomize;
    // Preview and Setup override a behaviour that forbids randomising, but not the interaction
    // test below.
    if (auto* model = Model()) allowed = allowed || model->Mode() == ModelMode::Preview || model->Mode() == ModelMode::Setup;
    return allowed && AllowInteractLocked();
}

void PictureCounter::Randomize() {
    int32_t count = Count();
    if (count <= 0 || !AllowRandomize()) return;
    Random random(static_cast<int32_t>(static_cast<uint32_t>(Clock::Instance()->UtcNowTicks() & 0xFFFFFFFF)));
    int32_t value = random.Next(0, count);
    ChangeCounterValueAction(std::static_pointer_cast<Counter>(Self()), value, true).Execute();
}

}  // namespace cv
