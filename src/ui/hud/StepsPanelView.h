#pragma once
// The steps panel of a turn-based game: the current step's button, whose click asks for the
// steps menu.
#include <memory>

#include "engine/overlay/Button.h"
#include "platform/compose/Signal.h"
#include "ui/framework/BasePanelView.h"

namespace cv {

class StepsPanelView final : public BasePanelView {
public:
    // Set in the template.
    std::weak_ptr<Button> StepButton;
    Signal<> StepClickedSignal;

protected:
    void Awake() override {
        if (auto button = StepButton.lock()) _click = button->OnClickSignal.AddListener([this] { StepClickedSignal.Dispatch(); });
        BasePanelView::Awake();
    }
    void OnDestroy() override {
        if (auto button = StepButton.lock()) button->OnClickSignal.RemoveListener(_click);
        StepClickedSignal.RemoveAllListeners();
        BasePanelView::OnDestroy();
    }

private:
    ListenerId _click = 0;
};

}  // namespace cv
