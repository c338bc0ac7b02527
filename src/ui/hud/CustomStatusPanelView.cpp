/*
 * Funnels the field's submit and the OK click into one method, Submit, which sends the text
 * through SubmitSignal or, when it is blank, fires CloseSignal just as Cancel does. Awake keeps
 * the listener ids that OnDestroy needs to detach the same handlers.
 */
#include "ui/hud/CustomStatusPanelView.h"

namespace cv {

namespace {
bool IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}
}  // namespace

void CustomStatusPanelView::Awake() {
    if (auto input = Input.lock()) {
        input->SetCharacterLimit(MaxLength);
        _submit = input->OnSubmitSignal.AddListener([this](const std::string&) { Submit(); });
        input->SetSelected(true);
    }
    if (auto ok = OkButton.lock()) _ok = ok->OnClickSignal.AddListener([this] { Submit(); });
    if (auto cancel = CancelButton.lock()) _cancel = cancel->OnClickSignal.AddListener([this] { CloseSignal.Dispatch(); });
    SimpleDialogView::Awake();
}

void CustomStatusPanelView::Submit() {
    auto input = Input.lock();
    const std::string text = input ? input->Value() : std::string();
    // A missing field also counts as blank and closes the window. Text with any other character
    // passes untrimmed: " hi " is sent with both its spaces.
    if (IsBlank(text)) {
        CloseSignal.Dispatch();
        return;
    }
    SubmitSignal.Dispatch(text);
}

void CustomStatusPanelView::OnDestroy() {
    if (auto input = Input.lock()) input->OnSubmitSignal.RemoveListener(_submit);
    if (auto ok = OkButton.lock()) ok->OnClickSignal.RemoveListener(_ok);
    if (auto cancel = CancelButton.lock()) cancel->OnClickSignal.RemoveListener(_cancel);
    SubmitSignal.RemoveAllListeners();
    SimpleDialogView::OnDestroy();
}

}  // namespace cv
