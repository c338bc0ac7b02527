#pragma once
// The log-in dialog: a user name, a password, a log-in button and a guest button. Either
// button disables the form until the log-in's answer; the guest button is never disabled.
// Debug builds may show two quick-log-in buttons whose test accounts come from a debug-only
// setting at run time; other builds never show them.
#include <memory>
#include <string>

#include "engine/overlay/Button.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/Sprite.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class LoginDialogView : public ViewBehaviour {
public:
    enum class States : int32_t { Default = 0, AwaitLogin = 1, LoginAbort = 2 };

    std::weak_ptr<Sprite> Background;
    std::weak_ptr<Button> LoginButton;
    std::weak_ptr<Button> LoginAsGuestButton;
    std::weak_ptr<Button> UserLoginButton;
    std::weak_ptr<Button> DebugLoginButton;
    std::weak_ptr<InputField> LoginLabel;
    std::weak_ptr<InputField> PasswordLabel;

    Signal<> OnLoginClickSignal;
    Signal<> OnLoginAsGuestClickSignal;

    void SetState(States newState);
    States State() const { return _state; }
    // As if the user had typed both texts and pressed the log-in button.
    void LoginTest(const std::string& login, const std::string& password);

    std::string UserName() const;
    std::string Password() const;

    // The debug-only setting of the quick-log-in accounts: "caption|user|password" per
    // account, accounts separated by ";". Read in debug builds only.
    static constexpr const char* QuickLoginSetting = "CV_DEBUG_QUICK_LOGINS";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void WireQuickLogin(const std::weak_ptr<Button>& button, const std::string& account);

    States _state = States::Default;
};

}  // namespace cv
