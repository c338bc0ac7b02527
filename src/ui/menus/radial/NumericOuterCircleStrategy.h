#pragma once
// The ring of a numeric item: its values in decimal, positive ones with a "+" when asked,
// centred on the default value. An empty value list makes no items (confirming reports -1).
#include <cstdint>
#include <vector>

#include "ui/menus/radial/OuterCircleStrategyBase.h"

namespace cv {

class NumericOuterCircleStrategy final : public OuterCircleStrategyBase {
public:
    NumericOuterCircleStrategy(IContextMenuView* view, ElementFactory sample, GameObject* parent, float radius,
                               std::vector<int32_t> subitems, int32_t defaultValue, bool showSign)
        : OuterCircleStrategyBase(view, std::move(sample), parent, radius),
          Subitems(std::move(subitems)),
          DefaultValue(defaultValue),
          ShowSign(showSign) {}

    std::vector<int32_t> Subitems;
    int32_t DefaultValue;
    bool ShowSign;

    // "+3" with the sign flag, "0" and "-3" either way.
    static std::string FormatValue(int32_t value, bool showSign);

protected:
    void Build() override;
    void InitializeElement(OuterCircleElement& element, int32_t index, int32_t totalElements) override;
};

}  // namespace cv
