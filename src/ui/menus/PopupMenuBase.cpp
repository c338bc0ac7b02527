/*
 * Creates popup items and appends them to Elements, whose order is the order in which they were
 * added. The returned pointer shares the stored item, so a caller can still adjust it afterwards.
 */
#include "ui/menus/PopupMenuBase.h"

namespace cv {

std::shared_ptr<SimpleMenuElement> PopupMenuBase::AddSimpleElement(const std::string& title, std::function<void()> callback,
                                                                   bool isHighlighted) {
    auto item = std::make_shared<SimpleMenuElement>(title, isHighlighted);
    // An empty callback adds no listener, but the item is listed all the same.
    if (callback) item->OnSelect.AddOnce(std::move(callback));
    Elements.push_back(item);
    return item;
}

std::shared_ptr<GraphicalMenuElement> PopupMenuBase::AddGraphicalElement(const std::string& title, int32_t iconId,
                                                                         std::function<void()> callback, bool isHighlighted) {
    auto item = std::make_shared<GraphicalMenuElement>(title, iconId, isHighlighted);
    if (callback) item->OnSelect.AddOnce(std::move(callback));
    Elements.push_back(item);
    return item;
}

}  // namespace cv
