#pragma once
// The misc panel: the row of icon buttons of the game, preview and setup screens: sound on
// or off with a volume slider that pops up while the pointer is over the sound button, the
// slider or its background (it goes 0.1 s after the pointer has left them), full screen,
// help, the rule book (only when the game has rule pages), minimize and close. Each icon has
// its help topic on the help keys and as a tooltip. The full-screen button, the rules button,
// the slider and its event triggers may be missing from a template; their steps are then
// skipped, and without a slider the sound button shows its topic as a tooltip instead. The
// controls are the panel's own children and go with it, so it listens to them for good.
#include <memory>

#include "engine/overlay/Button.h"
#include "engine/overlay/ScrollBar.h"
#include "engine/overlay/Sprite.h"
#include "platform/compose/Signal.h"
#include "ui/framework/BasePanelView.h"
#include "ui/framework/ButtonTrigger.h"
#include "ui/framework/UIBetterEventTrigger.h"

namespace cv {

class MiscGamePanelView : public BasePanelView {
public:
    // Seconds the slider stays up after the pointer has left it.
    static constexpr float Interval = 0.1f;
    // The height of the slider's hit area while it is up.
    static constexpr float SliderHitHeight = 110;

    // Set in the template.
    std::weak_ptr<ButtonTrigger> SoundBtn;
    std::weak_ptr<ButtonTrigger> ScreenBtn;
    std::weak_ptr<Button> HelpBtn;
    std::weak_ptr<Button> RulesBtn;
    std::weak_ptr<Button> MinimizeBtn;
    std::weak_ptr<Button> CloseBtn;
    std::weak_ptr<ScrollBar> VolumeScroll;
    std::weak_ptr<EventTrigger> SoundBtnEventTrigger;
    std::weak_ptr<EventTrigger> ScrollBackgroundEventTrigger;
    std::weak_ptr<UIBetterEventTrigger> VolumeScrollEventTrigger;
    std::weak_ptr<Sprite> VolumeScrollSprite;
    // The slider's hit area (the scroll bar's own rectangle).
    std::weak_ptr<Widget> VolumeScrollCollider;

    Signal<> OnCloseBtnSignal;
    Signal<> OnMinimizeBtnSignal;
    Signal<> ShowGlobalHelpSignal;
    Signal<> ShowGameRulesSignal;
    Signal<float> SoundVolumeChangedSignal;
    Signal<bool> SoundMuteChangedSignal;
    Signal<bool> FullscreenChangedSignal;
    Signal<bool> InterfaceModeChangedSignal;

    void Init(bool showRulesButton);
    // The slider shows `value` while the sound is on, 0 while it is off.
    void UpdateVolumeScroll(float value);
    void SetSoundBtnState(bool isOn);
    void SetScreenBtnState(bool isOn);
    std::shared_ptr<Widget> GetFullscreenButtonWidget() const;
    std::shared_ptr<Widget> GetHelpButtonWidget() const;
    void ForceHelp() override;
    void OnBtnClose() {}
    void OnBtnMinimize() {}

    bool IsSliderClosing() const { return _closing; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Widget> SoundWidget() const;
    void ShowHelp(const std::weak_ptr<Widget>& button, UIHelp help, bool asTooltip);
    void ShowSlider();
    void StartClosing();
    void CancelClosing() { _closing = false; }
    void OnSliderReleased();

    bool _closing = false;
    float _counter = 0;
};

}  // namespace cv
