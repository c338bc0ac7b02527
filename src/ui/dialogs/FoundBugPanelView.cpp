/*
 * Runs the bug form's life: wires its controls, shows and hides the form, and passes a finished
 * report on. Each path that hides the form ends in ShowForm, which takes the focus from the input
 * and gives back the keyboard lock, so closing and sending need no release of their own. The
 * initial text serves as a hint: it goes into the input when that is left empty, comes out on
 * focus and is not sent as a message.
 */
#include "ui/dialogs/FoundBugPanelView.h"

#include "core/input/IInputManager.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/overlay/UICamera.h"
#include "engine/scene/GameObject.h"

namespace cv {

void FoundBugPanelView::Initialize(std::shared_ptr<IInputManager> input) { _input = std::move(input); }

// A later call replaces the hint and resets the form, while _wired keeps the listeners from being
// added a second time.
void FoundBugPanelView::Init(const std::string& initialMessage) {
    _initialText = initialMessage;
    auto input = Input.lock();
    if (!_wired) {
        // The controls are the panel's own children and go with it, so they are heard for good.
        _wired = true;
        if (auto button = Button.lock()) button->OnClickSignal.AddListener([this] { ToggleForm(); });
        if (auto close = CloseButton.lock()) close->OnClickSignal.AddListener([this] { CloseForm(); });
        if (auto send = SendButton.lock()) send->OnClickSignal.AddListener([this] { Send(); });
        if (auto info = InfoButton.lock()) info->OnClickSignal.AddListener([this] { SetInfoVisibility(false); });
        if (input) {
            input->onSelect.Add(_focusGained);
            input->onUnselect.Add(_focusLost);
        }
    }
    if (input) {
        input->SetValue(_initialText);
        input->SetSelected(true);
    }
    if (auto checkbox = ScreenshotCheckbox.lock()) checkbox->SetValue(true);
    // Hiding comes after the selection above, so the focus just given to the input, and a lock
    // taken with it, do not outlast Init.
    SetFormVisibility(false);
    SetInfoVisibility(false);
}

void FoundBugPanelView::SetFormVisibility(bool visible) {
    _isFormVisible = visible;
    if (visible)
        if (auto input = Input.lock()) input->SetValue(_initialText);
    ShowForm(visible);
}

void FoundBugPanelView::SetInfoVisibility(bool visible) {
    if (auto info = Info.lock()) info->SetActive(visible);
    if (!visible) return;
    if (auto button = InfoButton.lock()) PointerEventSystem::Instance().SetSelectedObject(button->GetGameObject());
}

void FoundBugPanelView::ShowForm(bool visible) {
    // A hidden form keeps no focus (an input that never woke would keep it through the hide),
    // and the lock goes with the form in any case.
    if (!visible)
        if (auto input = Input.lock(); input && input->IsSelected()) input->SetSelected(false);
    if (auto form = Form.lock()) form->GetGameObject()->SetActive(visible);
    if (!visible) ReleaseLock();
}

void FoundBugPanelView::ToggleForm() {
    // The form object's own active flag decides, because ShowForm does not update _isFormVisible.
    auto form = Form.lock();
    if (!form) return;
    ShowForm(!form->GetGameObject()->ActiveSelf());
    if (auto input = Input.lock()) {
        input->SetValue(_initialText);
        input->SetSelected(true);
    }
}

void FoundBugPanelView::CloseForm() {
    if (auto input = Input.lock()) {
        input->SetValue(_initialText);
        input->SetSelected(false);
    }
    ShowForm(false);
}

void FoundBugPanelView::Send() {
    auto input = Input.lock();
    std::string message = input ? input->Value() : std::string();
    // Text equal to the hint counts as nothing typed: with the hint "What went wrong?", that same
    // text goes out as "".
    if (message == _initialText) message.clear();
    auto checkbox = ScreenshotCheckbox.lock();
    const bool withScreenshot = checkbox && checkbox->Value();
    // The text and the check box must be read before this, because CloseForm puts the hint back
    // into the input.
    CloseForm();
    OnSend.Dispatch(message, withScreenshot);
}

void FoundBugPanelView::OnFocusGained() {
    // Repeated focus events take one lock, which the single unlock in ReleaseLock matches.
    if (_input && !_holdsLock) {
        _input->LockKeyboard();
        _holdsLock = true;
    }
    auto input = Input.lock();
    if (input && input->Value() == _initialText) input->SetValue("");
}

void FoundBugPanelView::OnFocusLost() {
    ReleaseLock();
    auto input = Input.lock();
    if (input && input->Value().empty()) input->SetValue(_initialText);
}

void FoundBugPanelView::ReleaseLock() {
    if (!_holdsLock) return;
    // The flag is cleared first, so when hiding causes a focus loss, the second call finds nothing
    // to release.
    _holdsLock = false;
    if (_input) _input->UnlockKeyboard();
}

bool FoundBugPanelView::IsOnPanel(const Vec2& screenPoint) const {
    const GameObject* panel = GetGameObject();
    if (!panel) return false;
    for (const auto& widget : panel->GetComponentsInChildren<Widget>()) {
        // The panel's own widget is skipped, so a point inside its bounds but between the controls
        // counts as outside.
        if (widget->GetGameObject() == panel || !widget->IsHitTarget() || !widget->IsActiveAndEnabled()) continue;
        if (widget->HitTest(screenPoint)) return true;
    }
    return false;
}

void FoundBugPanelView::Update() {
    if (!_isFormVisible && !cv::Input::Instance().GetMouseButtonDown(0)) return;
    if (!IsOnPanel(UICamera::LastEventPosition())) SetFormVisibility(false);
}

void FoundBugPanelView::OnDestroy() {
    ReleaseLock();
    // The input may go after the panel: it no longer reaches it.
    if (auto input = Input.lock()) {
        input->onSelect.Remove(_focusGained);
        input->onUnselect.Remove(_focusLost);
    }
    // The base call lets the mediator go first, so OnSend is emptied only after it.
    ViewBehaviour::OnDestroy();
    OnSend.RemoveAllListeners();
}

}  // namespace cv
