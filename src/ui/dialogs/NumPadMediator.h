#pragma once
// The number pad's mediator: the simple dialog's closing rules on its view.
#include "ui/dialogs/NumPadView.h"
#include "ui/framework/SimpleDialogMediator.h"

namespace cv {

class NumPadMediator final : public SimpleDialogMediatorOf<NumPadView> {
public:
    using SimpleDialogMediatorOf::SimpleDialogMediatorOf;
};

}  // namespace cv
