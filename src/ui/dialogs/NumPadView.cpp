/*
 * Wires the buttons under the grid to one pick signal, made anew on each call and shared with the
 * click listeners.
 */
#include "ui/dialogs/NumPadView.h"

#include "engine/overlay/Button.h"
#include "engine/scene/GameObject.h"

namespace cv {

std::shared_ptr<Signal<int32_t>> NumPadView::Initialize(const std::string& title) {
    auto picked = std::make_shared<Signal<int32_t>>();
    if (auto grid = Grid.lock(); grid && grid->GetGameObject()) {
        int32_t number = 0;
        for (const auto& child : grid->GetGameObject()->Children()) {
            // Counted before the button check: if the first child has no button, the second still
            // gives 2.
            ++number;
            auto button = child->GetComponent<Button>();
            if (!button) continue;
            button->OnClickSignal.AddListener([this, picked, number] {
                ItemClickedSignal.Dispatch();
                CloseSignal.Dispatch();
                picked->Dispatch(number);
            });
        }
    }
    if (auto label = Title.lock()) label->SetText(title);
    return picked;
}

}  // namespace cv
