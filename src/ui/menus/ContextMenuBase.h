#pragma once
// The base of the context-menu builders: a builder fills its item list for one request,
// opens its view and tells whether a menu opened. Every item it adds carries the builder's
// callback as a one-shot listener of the item's action (it runs at most once) and is never
// highlighted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/color/Color.h"
#include "ui/menus/ComplexColorMenuElement.h"
#include "ui/menus/ComplexNumericMenuElement.h"
#include "ui/menus/ComplexTextMenuElement.h"
#include "ui/menus/GraphicalMenuElement.h"
#include "ui/menus/SimpleMenuElement.h"

namespace cv {

class ILocalizer;
class MenuService;
struct ContextMenuData;

class ContextMenuBase {
public:
    virtual ~ContextMenuBase() = default;

    // Fills the items for the request, opens the view; true when a menu opened (the caller
    // then plays the click).
    virtual bool Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
                       const std::shared_ptr<ILocalizer>& localizer) = 0;
    virtual std::shared_ptr<SimpleMenuElement> AddSimpleElement(const std::string& title, std::function<void()> callback);
    // The object is a GraphicalMenuElement.
    virtual std::shared_ptr<SimpleMenuElement> AddGraphicalElement(const std::string& title, int32_t iconId,
                                                                   std::function<void()> callback);
    virtual std::shared_ptr<ComplexNumericMenuElement> AddComplexNumericMenuElement(
        const std::string& title, int32_t iconId, std::function<void(int32_t)> callback, std::vector<int32_t> subitems,
        int32_t defaultIndex, bool showSign);
    virtual std::shared_ptr<ComplexTextMenuElement> AddComplexTextMenuElement(
        const std::string& title, int32_t iconId, std::function<void(int32_t)> callback, std::vector<std::string> subitems,
        int32_t defaultIndex, std::optional<std::vector<std::string>> hints);
    virtual std::shared_ptr<ComplexColorMenuElement> AddComplexColorMenuElement(const std::string& title, int32_t iconId,
                                                                                std::function<void(int32_t)> callback,
                                                                                std::vector<Color> subitems,
                                                                                int32_t defaultIndex);

    const std::vector<std::shared_ptr<IMenuElement>>& GetElements() const { return Elements; }
    // The integers from start to end, both included, ascending, without 0 when excludeZero;
    // empty when end lies below start.
    static std::vector<int32_t> FillRange(int32_t start, int32_t end, bool excludeZero);

protected:
    ContextMenuBase() = default;

    std::vector<std::shared_ptr<IMenuElement>> Elements;
};

}  // namespace cv
