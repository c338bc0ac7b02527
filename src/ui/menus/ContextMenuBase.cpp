/*
 * Each Add method makes one kind of menu item and passes it with its callback to Attach, which
 * wires the callback to the item's action and appends the item to Elements. The caller gets the
 * same shared object that the list holds, so it can still adjust the item before the view opens.
 * Elements keeps the order of the calls, and list popups lay out their rows in that order.
 * FillRange stands apart: it only computes a list of numbers and touches no builder state.
 */
#include "ui/menus/ContextMenuBase.h"

namespace cv {
namespace {
template <class Item, class Signal, class F>
std::shared_ptr<Item> Attach(std::vector<std::shared_ptr<IMenuElement>>& elements, std::shared_ptr<Item> item,
                             Signal& action, F callback) {
    // An empty callback is not registered, because calling an empty std::function throws when the
    // signal fires. The item still joins the list.
    if (callback) action.AddOnce(std::move(callback));
    elements.push_back(item);
    return item;
}
}  // namespace

std::shared_ptr<SimpleMenuElement> ContextMenuBase::AddSimpleElement(const std::string& title, std::function<void()> callback) {
    auto item = std::make_shared<SimpleMenuElement>(title, false);
    // The item is copied into the call, not moved: argument evaluation order is not fixed, so a
    // moved pointer could already be null when item->OnSelect is read.
    return Attach(Elements, item, item->OnSelect, std::move(callback));
}

std::shared_ptr<SimpleMenuElement> ContextMenuBase::AddGraphicalElement(const std::string& title, int32_t iconId,
                                                                        std::function<void()> callback) {
    auto item = std::make_shared<GraphicalMenuElement>(title, iconId, false);
    Attach(Elements, item, item->OnSelect, std::move(callback));
    return item;
}

std::shared_ptr<ComplexNumericMenuElement> ContextMenuBase::AddComplexNumericMenuElement(
    const std::string& title, int32_t iconId, std::function<void(int32_t)> callback, std::vector<int32_t> subitems,
    int32_t defaultIndex, bool showSign) {
    auto item = std::make_shared<ComplexNumericMenuElement>(title, iconId, std::move(subitems), defaultIndex, showSign);
    return Attach(Elements, item, item->OnSelect, std::move(callback));
}

std::shared_ptr<ComplexTextMenuElement> ContextMenuBase::AddComplexTextMenuElement(
    const std::string& title, int32_t iconId, std::function<void(int32_t)> callback, std::vector<std::string> subitems,
    int32_t defaultIndex, std::optional<std::vector<std::string>> hints) {
    auto item = std::make_shared<ComplexTextMenuElement>(title, iconId, std::move(subitems), defaultIndex, std::move(hints));
    return Attach(Elements, item, item->OnSelect, std::move(callback));
}

std::shared_ptr<ComplexColorMenuElement> ContextMenuBase::AddComplexColorMenuElement(const std::string& title, int32_t iconId,
                                                                                     std::function<void(int32_t)> callback,
                                                                                     std::vector<Color> subitems,
                                                                                     int32_t defaultIndex) {
    auto item = std::make_shared<ComplexColorMenuElement>(title, iconId, std::move(subitems), defaultIndex);
    return Attach(Elements, item, item->OnSelect, std::move(callback));
}

// FillRange(-2, 2, true) gives -2, -1, 1, 2; with excludeZero false the 0 stays in the middle.
std::vector<int32_t> ContextMenuBase::FillRange(int32_t start, int32_t end, bool excludeZero) {
    std::vector<int32_t> range;
    // Wide, so that an end at the integer limit still ends the loop.
    for (int64_t value = start; value <= end; ++value)
        if (!excludeZero || value != 0) range.push_back(static_cast<int32_t>(value));
    return range;
}

}  // namespace cv
