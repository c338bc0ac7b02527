#pragma once
#include <cstdint>
#include <optional>

#include "model/elements/Counter.h"
#include "service/records/ElementDescriptionRecords.h"

namespace cv {

// A counter whose value is the index of the picture it shows: the pictures are the slides of
// the description's picture-counter record and their textures its atlases. Sliding and
// randomising stay possible while the counter is locked. A counter without slides shows no
// picture: it keeps its value, and sliding and randomising do nothing.
class PictureCounter : public Counter {
public:
    // The number of slides.
    int32_t Count() const;
    // The value, the index of the picture shown.
    int32_t Index() const { return CounterState()->CounterValue(); }

    // Wraps the value into 0 to Count - 1 and runs the counter's SetValue with it.
    void SetValue(int32_t newValue) override;
    // The next picture, after the last the first.
    void Slide();
    // The slide at the index clamped into range; none without slides.
    std::optional<SlideInfo> GetSlide(int32_t index) const;
    // The atlas of that slide, or none.
    std::optional<AtlasInfo> GetAtlasForSlide(int32_t index) const;
    // The slide at Index, or none when Index is out of range.
    std::optional<SlideInfo> CurrentSlide() const;
    std::optional<AtlasInfo> GetCurrentSlideAtlas() const;

    bool AllowRandomize();
    // Shows a picture drawn at random, with the roll animation.
    void Randomize();

private:
    std::optional<AtlasInfo> AtlasAt(int32_t order) const;
};

}  // namespace cv
