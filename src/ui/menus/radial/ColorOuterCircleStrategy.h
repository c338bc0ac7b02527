#pragma once
// The ring of a colour item: one swatch per colour. Without a swatch texture the sub-items
// show their colour on the bare swatch widget.
#include <memory>
#include <vector>

#include "core/color/Color.h"
#include "ui/menus/radial/OuterCircleStrategyBase.h"

namespace cv {

class ColorOuterCircleStrategy final : public OuterCircleStrategyBase {
public:
    ColorOuterCircleStrategy(IContextMenuView* view, ElementFactory sample, GameObject* parent, float radius,
                             std::vector<Color> colors, std::shared_ptr<Texture2D> swatch, int32_t defaultIndex)
        : OuterCircleStrategyBase(view, std::move(sample), parent, radius),
          Colors(std::move(colors)),
          Swatch(std::move(swatch)),
          DefaultIndex(defaultIndex) {}

    std::vector<Color> Colors;
    std::shared_ptr<Texture2D> Swatch;
    int32_t DefaultIndex;

protected:
    void Build() override;
    void InitializeElement(OuterCircleElement& element, int32_t index, int32_t totalElements) override;
};

}  // namespace cv
