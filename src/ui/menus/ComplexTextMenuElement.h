#pragma once
// A choice among texts, shown as they are (not localised), with the caller's hints.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/menus/ComplexMenuElement.h"

namespace cv {

class ComplexTextMenuElement final : public ComplexMenuElement {
public:
    ComplexTextMenuElement(std::string textId, int32_t iconId, std::vector<std::string> subitems, int32_t defaultIndex,
                           std::optional<std::vector<std::string>> hints)
        : ComplexMenuElement(std::move(textId), iconId, std::move(hints)), Subitems(std::move(subitems)) {
        _type = MenuElementType::ComplexText;
        DefaultIndex = defaultIndex;
    }

    std::vector<std::string> Subitems;

    int32_t SubitemCount() const override { return static_cast<int32_t>(Subitems.size()); }
};

}  // namespace cv
