#pragma once
// A menu item that offers a choice among sub-items on the radial menu's outer ring. Its own
// action signal takes the chosen position; the base's one is never fired for it. Never
// highlighted.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/menus/GraphicalMenuElement.h"

namespace cv {

class ComplexMenuElement : public GraphicalMenuElement {
public:
    // One hint per sub-item, or none.
    std::optional<std::vector<std::string>> Hints;
    // The action with the chosen position (distinct from the base's OnSelect, which it hides).
    Signal<int32_t> OnSelect;
    // Where the ring is centred when it opens: a sub-item's value for the numeric kind, a
    // position in the sub-items for the others.
    int32_t DefaultIndex = 0;

    // The position the ring is centred on; -1 when there are no sub-items.
    virtual int32_t DefaultPosition() const { return SubitemCount() > 0 ? DefaultIndex : -1; }
    virtual int32_t SubitemCount() const = 0;

protected:
    ComplexMenuElement(std::string textId, int32_t iconId, std::optional<std::vector<std::string>> hints)
        : GraphicalMenuElement(std::move(textId), iconId, false), Hints(std::move(hints)) {}
};

}  // namespace cv
