#pragma once
// The colour selector's mediator: the simple dialog's closing rules on its view.
#include "ui/dialogs/ColorSelectorView.h"
#include "ui/framework/SimpleDialogMediator.h"

namespace cv {

class ColorSelectorMediator final : public SimpleDialogMediatorOf<ColorSelectorView> {
public:
    using SimpleDialogMediatorOf::SimpleDialogMediatorOf;
};

}  // namespace cv
