/*
 * Wires the misc panel's buttons, its volume slider and their help, and reports what the player
 * does through signals. Hovering over the sound button opens the slider; leaving the slider or its
 * background starts a countdown that Update runs down before hiding it. Values pushed in by the
 * mediator go through Initialize or SetValue, while the player's changes go out as signals.
 * Widgets are held weakly, so each use looks them up again and copes with a missing one.
 */
#include "ui/dialogs/MiscGamePanelView.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace cv {

// Has no guard against a second call, which would add each listener again, so call it once for a
// view.
void MiscGamePanelView::Init(bool showRulesButton) {
    auto rules = RulesBtn.lock();
    if (rules) rules->GetGameObject()->SetActive(showRulesButton);
    auto sound = SoundBtn.lock();
    auto screen = ScreenBtn.lock();
    // Set before the listener below is added, so the starting state is not reported as a change by
    // the player.
    if (screen) screen->Initialize(Screen::FullScreen());
    if (sound) sound->StateChangedSignal.AddListener([this](bool isOn) { SoundMuteChangedSignal.Dispatch(isOn); });
    if (screen) screen->StateChangedSignal.AddListener([this](bool isOn) { FullscreenChangedSignal.Dispatch(isOn); });
    auto help = HelpBtn.lock();
    if (help) help->OnClickSignal.AddListener([this] { ShowGlobalHelpSignal.Dispatch(); });

    auto slider = VolumeScroll.lock();
    auto soundTrigger = SoundBtnEventTrigger.lock();
    auto background = ScrollBackgroundEventTrigger.lock();
    auto sliderTrigger = VolumeScrollEventTrigger.lock();
    // Hover opening needs all four parts; if one is missing, none of this wiring is done, though
    // the end of a drag is still handled further down.
    const bool withSlider = slider && soundTrigger && background && sliderTrigger;
    if (withSlider) {
        // Leaving the sound button alone does not start the countdown; only the background and the
        // slider do that.
        soundTrigger->OnHoverSignal.AddListener([this](bool over) {
            if (over) ShowSlider();
        });
        background->OnClickSignal.AddListener([this] {
            if (auto button = SoundBtn.lock()) button->Trigger();
        });
        // Both triggers share one countdown, since moving from the background to the slider means
        // leaving one and entering the other.
        for (EventTrigger* trigger : {static_cast<EventTrigger*>(background.get()), static_cast<EventTrigger*>(sliderTrigger.get())})
            trigger->OnHoverSignal.AddListener([this](bool over) {
                if (over) CancelClosing();
                else StartClosing();
            });
    }

    // The widgets are looked up when asked for: a trigger finds its button only once it wakes.
    const Callback closeHelp = [this] { CloseHelpSignal.Dispatch(); };
    // These subscriptions pass false for asTooltip and the ones further down pass true, so the
    // receiver can tell asked-for help from a tooltip.
    if (help) SubscribeHelp(*help->GetGameObject(), [this] { ShowHelp(HelpBtn, UIHelp::HelpIcon, false); });
    if (rules) {
        SubscribeHelp(*rules->GetGameObject(), [this] { ShowHelp(RulesBtn, UIHelp::RulesIcon, false); });
        rules->OnClickSignal.AddListener([this] { ShowGameRulesSignal.Dispatch(); });
    }
    if (screen)
        SubscribeHelp(*screen->GetGameObject(), [this] { ShowHelp(GetFullscreenButtonWidget(), UIHelp::FullscreenIcon, false); });
    if (sound) SubscribeHelp(*sound->GetGameObject(), [this] { ShowHelp(SoundWidget(), UIHelp::SoundIcon, false); });

    if (rules) SubscribeTooltip(*rules->GetGameObject(), [this] { ShowHelp(RulesBtn, UIHelp::RulesIcon, true); }, closeHelp);
    if (help) SubscribeTooltip(*help->GetGameObject(), [this] { ShowHelp(HelpBtn, UIHelp::HelpIcon, true); }, closeHelp);
    // The sound button gets a tooltip only when there is no slider, as hovering over it otherwise
    // opens the slider.
    if (!slider) {
        if (sound)
            SubscribeTooltip(*sound->GetGameObject(), [this] { ShowHelp(SoundWidget(), UIHelp::SoundIcon, true); }, closeHelp);
        return;
    }
    // Takes the slider's own trigger if set, then one already on its object, and adds a new one
    // only as a last resort.
    auto dragEnd = sliderTrigger ? sliderTrigger : slider->GetGameObject()->GetComponent<UIBetterEventTrigger>();
    if (!dragEnd) dragEnd = slider->GetGameObject()->AddComponent<UIBetterEventTrigger>();
    // The volume is reported once, when the drag ends, and not for each step of it.
    dragEnd->onDragEnd.Add([this] { OnSliderReleased(); });
}

void MiscGamePanelView::UpdateVolumeScroll(float value) {
    auto slider = VolumeScroll.lock();
    auto sound = SoundBtn.lock();
    // With the sound off the slider stands at 0 whatever the value: 0.6 shows as 0.6 when on and
    // as 0 when off.
    if (slider && sound) slider->SetValue(sound->State() ? value : 0);
}

void MiscGamePanelView::SetSoundBtnState(bool isOn) {
    if (auto sound = SoundBtn.lock()) sound->Initialize(isOn);
}

void MiscGamePanelView::SetScreenBtnState(bool isOn) {
    if (auto screen = ScreenBtn.lock()) screen->Initialize(isOn);
}

// Gives null when either the switch or its main button has gone.
std::shared_ptr<Widget> MiscGamePanelView::GetFullscreenButtonWidget() const {
    auto screen = ScreenBtn.lock();
    return screen ? screen->MainButton.lock() : nullptr;
}

std::shared_ptr<Widget> MiscGamePanelView::GetHelpButtonWidget() const { return HelpBtn.lock(); }

std::shared_ptr<Widget> MiscGamePanelView::SoundWidget() const {
    auto sound = SoundBtn.lock();
    return sound ? sound->MainButton.lock() : nullptr;
}

void MiscGamePanelView::ForceHelp() {
    // A game without rule pages hides the button, and offers no help on it either.
    if (auto rules = RulesBtn.lock(); rules && rules->GetGameObject()->ActiveSelf()) ShowHelp(RulesBtn, UIHelp::RulesIcon, false);
    if (ScreenBtn.lock()) ShowHelp(GetFullscreenButtonWidget(), UIHelp::FullscreenIcon, false);
    ShowHelp(HelpBtn, UIHelp::HelpIcon, false);
    if (SoundBtn.lock()) ShowHelp(SoundWidget(), UIHelp::SoundIcon, false);
    BasePanelView::ForceHelp();
}

void MiscGamePanelView::ShowHelp(const std::weak_ptr<Widget>& button, UIHelp help, bool asTooltip) {
    // The lookup happens at dispatch time, so listeners can be handed a null widget if the button
    // has gone.
    ShowHelpSignal.Dispatch(button.lock(), help, asTooltip);
}

void MiscGamePanelView::ShowSlider() {
    auto slider = VolumeScroll.lock();
    if (!slider) return;
    slider->GetGameObject()->SetActive(true);
    // Only the height is set; the hit area keeps its width.
    if (auto hitArea = VolumeScrollCollider.lock()) hitArea->SetSize(hitArea->Width(), SliderHitHeight);
}

void MiscGamePanelView::StartClosing() {
    _closing = true;
    // Leaving again restarts the full interval instead of continuing an old countdown.
    _counter = Interval;
}

void MiscGamePanelView::Update() {
    if (!_closing) return;
    // With an Interval of 1 and frames of 0.4 the counter runs 0.6, 0.2, -0.2, so the slider hides
    // on the third frame.
    _counter -= Runtime::Instance().DeltaTime();
    if (_counter > 0) return;
    _closing = false;
    if (auto slider = VolumeScroll.lock()) slider->GetGameObject()->SetActive(false);
}

void MiscGamePanelView::OnSliderReleased() {
    auto slider = VolumeScroll.lock();
    if (!slider) return;
    SoundVolumeChangedSignal.Dispatch(slider->Value());
    // Releasing the slider also puts the sound button on, so choosing a volume while muted ends
    // the mute.
    if (auto sound = SoundBtn.lock()) sound->SetState(true);
}

void MiscGamePanelView::OnDestroy() {
    BasePanelView::OnDestroy();
    // Runs after the base teardown, and names each signal by hand, so a signal added to this view
    // must be added here as well.
    for (SignalBase* signal : std::initializer_list<SignalBase*>{&OnCloseBtnSignal, &OnMinimizeBtnSignal, &ShowGlobalHelpSignal,
                                                                  &ShowGameRulesSignal, &SoundVolumeChangedSignal,
                                                                  &SoundMuteChangedSignal, &FullscreenChangedSignal,
                                                                  &InterfaceModeChangedSignal})
        signal->RemoveAllListeners();
}

}  // namespace cv
