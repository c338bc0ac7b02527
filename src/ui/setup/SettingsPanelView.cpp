#include "ui/setup/SettingsPanelView.h"

#include "engine/scene/GameObject.h"

namespace cv {

void SettingsPanelView::Init(const SetupSettingsData& settings) {
    auto decks = _enableDecksToggle.lock();
    auto hand = _enableHand.lock();
    // Outside setup mode only the quality can be changed; the hidden toggles still carry the
    // setup's values, so OK gives them back unchanged.
    if (!settings.IsSetup) {
        if (decks) decks->GetGameObject()->SetActive(false);
        if (hand) hand->GetGameObject()->SetActive(false);
    }
    if (decks) decks->SetValue(settings.AllowDecks);
    if (hand) hand->SetValue(settings.AllowHand);
    for (size_t i = 0; i < QualityToggles.size(); ++i)
        if (auto toggle = QualityToggles[i].lock(); toggle && static_cast<int32_t>(i) != settings.QualitySettings)
            toggle->SetValue(false);
    // A stored level is outside input: only an index of a toggle is used.
    if (settings.QualitySettings >= 0 && static_cast<size_t>(settings.QualitySettings) < QualityToggles.size())
        if (auto toggle = QualityToggles[static_cast<size_t>(settings.QualitySettings)].lock()) toggle->SetValue(true);
    if (_wired) return;
    // The controls are the dialog's own children and go with it.
    _wired = true;
    if (auto ok = _okButton.lock()) ok->OnClickSignal.AddListener([this] { OnOk(); });
    if (auto close = _closeButton.lock()) close->OnClickSignal.AddListener([this] { CloseSignal.Dispatch(); });
    for (size_t i = 0; i < QualityToggles.size(); ++i)
        if (auto toggle = QualityToggles[i].lock())
            toggle->OnChangeSignal.AddListener([this, i](bool isOn) { OnQualityChanged(i, isOn); });
}

void SettingsPanelView::OnQualityChanged(size_t index, bool isOn) {
    if (!isOn) return;
    for (size_t i = 0; i < QualityToggles.size(); ++i)
        if (auto toggle = QualityToggles[i].lock(); toggle && i != index) toggle->SetValue(false);
}

int32_t SettingsPanelView::SelectedQuality() const {
    for (size_t i = 0; i < QualityToggles.size(); ++i)
        if (auto toggle = QualityToggles[i].lock(); toggle && toggle->Value()) return static_cast<int32_t>(i);
    return -1;
}

void SettingsPanelView::OnOk() {
    auto decks = _enableDecksToggle.lock();
    auto hand = _enableHand.lock();
    if (!decks || !hand) return;
    SetupSettingsData data;
    data.AllowDecks = decks->Value();
    data.AllowHand = hand->Value();
    data.QualitySettings = SelectedQuality();
    data.IsSetup = false;
    OkSignal.Dispatch(data);
}

void SettingsPanelView::OnDestroy() {
    SimpleDialogView::OnDestroy();
    OkSignal.RemoveAllListeners();
}

}  // namespace cv
