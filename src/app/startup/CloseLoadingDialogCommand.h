#pragma once
// Closes the loading dialog: the dialog's mediator closes it on LoadingDialogCloseSignal.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class Injector;
class LoadingDialogCloseSignal;

class CloseLoadingDialogCommand : public Command {
public:
    explicit CloseLoadingDialogCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<LoadingDialogCloseSignal> _loadingComplete;
};

}  // namespace cv
