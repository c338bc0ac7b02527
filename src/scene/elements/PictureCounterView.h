#pragma once
// The view of a picture counter: the picture of the counter's current slide on its mesh. An
// animated change shakes the mesh for a second and shows the new picture at the end of it.
#include <memory>

#include "scene/elements/ElementView.h"

namespace cv {

class PictureCounter;

class PictureCounterView final : public ElementView {
public:
    ElementView* Init(SceneElement& element) override;
    // The picture follows the counter's current slide; the value itself is not read.
    void SetValue(int32_t value, bool animated);
    // The current slide's texture on the mesh; without one the old picture stays.
    void UpdatePicture();
    void AnimateShuffle() override;

private:
    std::weak_ptr<PictureCounter> _counter;
};

}  // namespace cv
