#pragma once
// The view of a counter: its number as a text label on the element, written in invariant
// digits whatever the device's language. Large font sizes draw at 256 points and scale the
// label up instead.
#include <cstdint>

#include "engine/render/WorldTextLabel.h"
#include "engine/scene/Handle.h"
#include "scene/elements/ElementView.h"

namespace cv {

class CounterView final : public ElementView {
public:
    // Font points per unit of the description's counter font size.
    static constexpr int32_t SizeModificator = 100;
    static constexpr int32_t MaxFontSize = 256;

    // Finds the label among the view's children (an error names the view when there is none).
    ElementView* Init(SceneElement& element) override;
    void SetValue(int32_t value, bool animated);
    // The label's look and size for the description's font size; its text is emptied.
    void AdjustLabel(float fontSize);
    // Null when missing or destroyed.
    WorldTextLabel* Label() const { return _label.Get(); }

private:
    Handle<WorldTextLabel> _label;
};

}  // namespace cv
