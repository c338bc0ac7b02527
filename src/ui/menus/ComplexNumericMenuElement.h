#pragma once
// A choice among numbers, in display order; positive ones may be written with a "+".
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/menus/ComplexMenuElement.h"

namespace cv {

class ComplexNumericMenuElement final : public ComplexMenuElement {
public:
    ComplexNumericMenuElement(std::string textId, int32_t iconId, std::vector<int32_t> subitems, int32_t defaultIndex,
                              bool showSign)
        : ComplexMenuElement(std::move(textId), iconId, std::nullopt), Subitems(std::move(subitems)), ShowSign(showSign) {
        _type = MenuElementType::ComplexNumeric;
        DefaultIndex = defaultIndex;
    }

    std::vector<int32_t> Subitems;
    bool ShowSign;

    int32_t SubitemCount() const override { return static_cast<int32_t>(Subitems.size()); }
    // The default is a value: the ring centres on that value less the smallest one.
    int32_t DefaultPosition() const override {
        if (Subitems.empty()) return -1;
        return static_cast<int32_t>(static_cast<int64_t>(DefaultIndex) - *std::min_element(Subitems.begin(), Subitems.end()));
    }
};

}  // namespace cv
