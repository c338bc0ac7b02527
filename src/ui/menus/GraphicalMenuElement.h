#pragma once
// A menu item with an icon: an index into the icon table of the view that shows it. A
// negative index means no icon, and the item shows as text.
#include <cstdint>
#include <string>

#include "ui/menus/SimpleMenuElement.h"

namespace cv {

class GraphicalMenuElement : public SimpleMenuElement {
public:
    GraphicalMenuElement(std::string textId, int32_t iconId, bool isHighlighted)
        : SimpleMenuElement(std::move(textId), isHighlighted), IconId(iconId) {
        if (iconId >= 0) _representation = MenuElementRepresentation::Graphical;
    }

    int32_t IconId;
};

}  // namespace cv
