#pragma once
// Shows the shell's preloader screen, every time, and opens the loading dialog unless it is
// open already (modal without the blocker, on the pixel-perfect root). The dialog's
// built-in template goes into the resource store first, persistent, when the store lacks
// it. A step of the preview and setup starts as well as the command of
// ShowLoadingDialogSignal ("Model.LoadStart"): a missing window manager or shell menu is
// logged and skipped, so the start goes on without them.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IMenuController;
class IWindowsManager;
class Injector;
class ResourceStorage;

class ShowLoadingDialogCommand : public Command {
public:
    explicit ShowLoadingDialogCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IWindowsManager> _windowManager;
    std::shared_ptr<ResourceStorage> _storage;
    std::shared_ptr<IMenuController> _menuController;
};

}  // namespace cv
