#pragma once
// A menu item of one action. Chosen in a list view it plays the click, runs its action and
// then closes the menu, in that order (so a window that the action opens opens before the
// menu closes).
#include <string>

#include "ui/menus/MenuElemenetBase.h"

namespace cv {

class SimpleMenuElement : public MenuElemenetBase {
public:
    SimpleMenuElement(std::string textId, bool isHighlighted);

    // What a click on the item's piece does.
    void OnSelectSignal();
};

}  // namespace cv
