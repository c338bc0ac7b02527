#pragma once
// A menu item, as every menu view sees it: the radial menu, the list popups and the in-game
// main menu. A list view binds an item to its visual piece (AttachView) and closes its window
// on the item's close signal.
#include <memory>
#include <string>

#include "platform/compose/Signal.h"
#include "ui/menus/MenuElementRepresentation.h"
#include "ui/menus/MenuElementType.h"

namespace cv {

class VisualElement;

class IMenuElement {
public:
    virtual ~IMenuElement() = default;
    // The piece that shows the item in a list view; null until attached or once it is gone.
    virtual std::shared_ptr<VisualElement> View() const = 0;
    // Fired after the item's action when it is chosen in a list view.
    virtual Signal<>& CloseMenuSignal() = 0;
    virtual MenuElementType Type() const = 0;
    virtual MenuElementRepresentation Representation() const = 0;
    virtual void AttachView(const std::shared_ptr<VisualElement>& view) = 0;
    virtual const std::string& TextId() const = 0;
    virtual bool IsHighlighted() const = 0;
    virtual bool WithSeparator() const = 0;
    virtual void SetWithSeparator(bool withSeparator) = 0;
};

}  // namespace cv
