#pragma once
// The base of the list popups' builders: items with the caller's highlight, each carrying the
// builder's callback as a one-shot listener of its action. Each concrete popup has its own
// Build.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/menus/GraphicalMenuElement.h"
#include "ui/menus/SimpleMenuElement.h"

namespace cv {

class PopupMenuBase {
public:
    virtual ~PopupMenuBase() = default;

    virtual std::shared_ptr<SimpleMenuElement> AddSimpleElement(const std::string& title, std::function<void()> callback,
                                                                bool isHighlighted);
    virtual std::shared_ptr<GraphicalMenuElement> AddGraphicalElement(const std::string& title, int32_t iconId,
                                                                      std::function<void()> callback, bool isHighlighted);

    const std::vector<std::shared_ptr<IMenuElement>>& GetElements() const { return Elements; }

protected:
    PopupMenuBase() = default;

    std::vector<std::shared_ptr<IMenuElement>> Elements;
};

}  // namespace cv
