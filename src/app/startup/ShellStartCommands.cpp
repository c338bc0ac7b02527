/*
 * Three start-up steps that call the mobile shell: two are done once their call returns, while the
 * third holds the sequence until the shell calls back.
 */
#include "app/startup/ShellStartCommands.h"

#include "app/IMobileAppManager.h"
#include "app/IMobileShell.h"
#include "base/Log.h"
#include "platform/compose/Injector.h"

namespace cv {

InitMobileAppCommand::InitMobileAppCommand(Injector& injector)
    : _shell(injector.Get<IMobileShell>()), _mobileAppManager(injector.Get<IMobileAppManager>()) {}

void InitMobileAppCommand::Execute() {
    Log::Debug("LOAD MOBILE APP MANIFEST COMMAND");
    _shell->Init(_mobileAppManager);
}

ShowMobileMenuCommand::ShowMobileMenuCommand(Injector& injector) : _shell(injector.Get<IMobileShell>()) {}

void ShowMobileMenuCommand::Execute() {
    Log::Debug("SHOW MOBILE MENU COMMAND");
    _shell->OnReady();
}

AwaitClientConfigCommand::AwaitClientConfigCommand(Injector& injector) : _shell(injector.Get<IMobileShell>()) {}

void AwaitClientConfigCommand::Execute() {
    // Must come before the shell is asked, since the callback may release the command within that
    // very call.
    Retain();
    // Weak, so that a callback the shell still holds does not keep the command alive; a reply
    // after the command is gone does nothing.
    std::weak_ptr<Command> weak = shared_from_this();
    // The reply may already be in: then this releases at once, within Execute.
    _shell->AwaitClientConfig([weak] {
        if (auto self = weak.lock()) self->Release();
    });
}

}  // namespace cv
