#include "ui/menus/LiteralMenuElement.h"

#include "engine/overlay/Label.h"
#include "ui/menus/VisualElement.h"

namespace cv {

void LiteralMenuElement::AttachView(const std::shared_ptr<VisualElement>& view) {
    SimpleMenuElement::AttachView(view);
    if (!view) return;
    if (auto button = view->Button.lock()) {
        // No key: a language change leaves the text as it is.
        button->SetTextId({});
        button->SetText(Label::Escape(TextId()));
    }
}

}  // namespace cv
