/*
 * Shows an item on its list piece and passes the piece's clicks on to the item.
 */
#include "ui/menus/MenuElemenetBase.h"

#include "ui/menus/VisualElement.h"

namespace cv {

void MenuElemenetBase::AttachView(const std::shared_ptr<VisualElement>& view) {
    _view = view;
    if (!view) return;
    if (auto button = view->Button.lock()) {
        button->SetTextId(_textId);
        if (_isHighlighted)
            if (auto label = button->Label.lock())
                label->SetColor(Vec4(HighlightColor[0], HighlightColor[1], HighlightColor[2], HighlightColor[3]));
    }
    // Each call adds a listener, so attach a view once. The weak capture avoids keeping the item
    // alive.
    view->SelectSignal.AddListener([weak = weak_from_this()] {
        if (auto item = weak.lock()) item->SelectSignal.Dispatch();
    });
}

}  // namespace cv
