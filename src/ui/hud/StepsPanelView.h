#pragma once
// The steps panel of a turn-based game: the current step's button, whose click asks for the
// steps menu. The button shows the current step's title, and only while the game has steps.
#include <memory>
#include <optional>
#include <string>

#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "platform/compose/Signal.h"
#include "ui/framework/BasePanelView.h"

namespace cv {

class StepsPanelView final : public BasePanelView {
public:
    // Set in the template.
    std::weak_ptr<Button> StepButton;
    std::weak_ptr<Label> StepLabel;
    Signal<> StepClickedSignal;

    // The step's title on the button, or none: the game has no steps and the button goes.
    void ShowStep(const std::optional<std::string>& title);
    bool IsStepShown() const;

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
