/*
 * Passes the clicks of the two buttons on as the view's own signals, so listeners need not know
 * the buttons, and switches both buttons together.
 */
#include "ui/dialogs/StartupBackgroundView.h"

#include "engine/scene/GameObject.h"

namespace cv {

void StartupBackgroundView::Awake() {
    if (auto button = BackToTableButton.lock())
        _back = button->OnClickSignal.AddListener([this] { BackToTableSignal.Dispatch(); });
    if (auto button = QuitButton.lock()) _quit = button->OnClickSignal.AddListener([this] { QuitSignal.Dispatch(); });
    ViewBehaviour::Awake();
}

void StartupBackgroundView::ShowWaysOn(bool shown) {
    for (const auto& ref : {BackToTableButton, QuitButton})
        if (auto button = ref.lock())
            if (auto* object = button->GetGameObject()) object->SetActive(shown);
}

// Asks the back button alone, as ShowWaysOn sets both alike; without that button the answer is
// false.
bool StartupBackgroundView::WaysOnShown() const {
    auto button = BackToTableButton.lock();
    return button && button->GetGameObject() && button->GetGameObject()->ActiveSelf();
}

void StartupBackgroundView::OnDestroy() {
    ViewBehaviour::OnDestroy();
    // A button may be gone before the view, hence the locks.
    if (auto button = BackToTableButton.lock()) button->OnClickSignal.RemoveListener(_back);
    if (auto button = QuitButton.lock()) button->OnClickSignal.RemoveListener(_quit);
    BackToTableSignal.RemoveAllListeners();
    QuitSignal.RemoveAllListeners();
}

}  // namespace cv
