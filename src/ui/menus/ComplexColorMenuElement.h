/*
 * Holds the colours offered as sub-items and reports their number, from which the base's
 * DefaultPosition gives the default index, or -1 for an empty list.
 */
#pragma once
// A choice among colours.
#include <cstdint>
#include <string>
#include <vector>

#include "core/color/Color.h"
#include "ui/menus/ComplexMenuElement.h"

namespace cv {

class ComplexColorMenuElement final : public ComplexMenuElement {
public:
    ComplexColorMenuElement(std::string textId, int32_t iconId, std::vector<Color> subitems, int32_t defaultIndex)
        : ComplexMenuElement(std::move(textId), iconId, std::nullopt), Subitems(std::move(subitems)) {
        // Assigned in the body because an inherited field cannot stand in the initialiser list.
        _type = MenuElementType::ComplexColor;
        DefaultIndex = defaultIndex;
    }

    std::vector<Color> Subitems;

    int32_t SubitemCount() const override { return static_cast<int32_t>(Subitems.size()); }
};

}  // namespace cv
