#pragma once
// The base of the menu items: the action signal, the text key, the highlight and separator
// flags, and the binding to a list view's piece. Items are held by shared pointers (the
// builder's list, the view's array); a piece that outlives its item forwards nothing.
#include <memory>
#include <string>

#include "platform/compose/Signal.h"
#include "ui/menus/IMenuElement.h"

namespace cv {

class MenuElemenetBase : public IMenuElement, public std::enable_shared_from_this<MenuElemenetBase> {
public:
    // The item's action: builders attach their callback to it once (it runs at most once);
    // code that makes items itself may attach lasting listeners.
    Signal<> OnSelect;
    // Fired when the item's piece is clicked in a list view.
    Signal<> SelectSignal;

    std::shared_ptr<VisualElement> View() const override { return _view.lock(); }
    Signal<>& CloseMenuSignal() override { return _closeMenuSignal; }
    MenuElementType Type() const override { return _type; }
    MenuElementRepresentation Representation() const override { return _representation; }
    const std::string& TextId() const override { return _textId; }
    bool IsHighlighted() const override { return _isHighlighted; }
    bool WithSeparator() const override { return _withSeparator; }
    void SetWithSeparator(bool withSeparator) override { _withSeparator = withSeparator; }

    // Shows the item's text key on the piece's button, the highlight colour on its label when
    // highlighted, and forwards the piece's clicks to SelectSignal for good.
    void AttachView(const std::shared_ptr<VisualElement>& view) override;

    // The label colour of a highlighted item.
    static constexpr float HighlightColor[4] = {62 / 255.0f, 152 / 255.0f, 227 / 255.0f, 1};

protected:
    MenuElemenetBase(std::string textId, bool isHighlighted) : _textId(std::move(textId)), _isHighlighted(isHighlighted) {}

    MenuElementType _type = MenuElementType::Simple;
    MenuElementRepresentation _representation = MenuElementRepresentation::Text;

private:
    std::weak_ptr<VisualElement> _view;
    std::string _textId;
    bool _isHighlighted = false;
    bool _withSeparator = false;
    Signal<> _closeMenuSignal;
};

}  // namespace cv
