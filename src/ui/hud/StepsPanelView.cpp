#include "ui/hud/StepsPanelView.h"

#include "engine/scene/GameObject.h"

namespace cv {

void StepsPanelView::ShowStep(const std::optional<std::string>& title) {
    if (auto button = StepButton.lock())
        if (auto* object = button->GetGameObject()) object->SetActive(title.has_value());
    // A setup author names the steps: the title shows as typed.
    if (auto label = StepLabel.lock(); label && title) label->SetText(Label::Escape(*title));
}

bool StepsPanelView::IsStepShown() const {
    auto button = StepButton.lock();
    return button && button->GetGameObject() && button->GetGameObject()->ActiveSelf();
}

}  // namespace cv
