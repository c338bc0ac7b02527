#pragma once
// A list item whose text is the player's own, shown as typed: never looked up as a text key
// and with colour markup escaped.
#include <string>

#include "ui/menus/SimpleMenuElement.h"

namespace cv {

class LiteralMenuElement final : public SimpleMenuElement {
public:
    explicit LiteralMenuElement(std::string text) : SimpleMenuElement(std::move(text), false) {}

    void AttachView(const std::shared_ptr<VisualElement>& view) override;
};

}  // namespace cv
