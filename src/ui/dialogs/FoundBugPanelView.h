#pragma once
// The bug-report panel of the table view: a bug button that shows and hides a form with a
// message input and a screenshot check box; sending hides the form and hands the message
// (the empty text when only the hint is shown) and the check box's state to the mediator; a
// note says when the service took the report. A press outside the panel's own hit targets
// hides the form.
//
// The message input locks the keyboard while it has the focus, so hot keys stay quiet while
// the player types. The panel holds at most one such lock and gives it back when the input
// loses the focus, whenever the form is hidden, and when the panel goes.
// Main thread only.
#include <memory>
#include <string>

#include "engine/overlay/Button.h"
#include "engine/overlay/Callback.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/Toggle.h"
#include "engine/overlay/Widget.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class IInputManager;

class FoundBugPanelView : public ViewBehaviour {
public:
    // Set in the template.
    std::weak_ptr<cv::Button> Button;
    std::weak_ptr<cv::Button> CloseButton;
    std::weak_ptr<cv::Button> SendButton;
    std::weak_ptr<Widget> Form;
    std::weak_ptr<InputField> Input;
    std::weak_ptr<Toggle> ScreenshotCheckbox;
    std::weak_ptr<GameObject> Info;
    std::weak_ptr<cv::Button> InfoButton;

    // (message, send a screenshot)
    Signal<std::string, bool> OnSend;

    // The opener hands over the input manager after the window is shown.
    void Initialize(std::shared_ptr<IInputManager> input);
    void Init(const std::string& initialMessage);
    void SetFormVisibility(bool visible);
    void SetInfoVisibility(bool visible);
    void ShowInfo() { SetInfoVisibility(true); }

    bool IsFormVisible() const { return _isFormVisible; }
    bool HoldsKeyboardLock() const { return _holdsLock; }
    const std::string& InitialText() const { return _initialText; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ToggleForm();
    void CloseForm();
    void Send();
    void OnFocusGained();
    void OnFocusLost();
    void ShowForm(bool visible);
    void ReleaseLock();
    // Whether a screen point lies on one of the panel's own hit targets.
    bool IsOnPanel(const Vec2& screenPoint) const;

    std::shared_ptr<IInputManager> _input;
    std::string _initialText;
    bool _isFormVisible = false;
    bool _holdsLock = false;
    bool _wired = false;
    Callback _focusGained{[this] { OnFocusGained(); }};
    Callback _focusLost{[this] { OnFocusLost(); }};
};

}  // namespace cv
