#pragma once
// The phone's help window: its picture is part of its template; a click on it closes it.
#include "ui/dialogs/HelpDialogView.h"

namespace cv {

class MobileHelpView final : public HelpDialogView {
public:
    // The mode is not used: the phone has one picture.
    void Initialize(HelpMode) override { WireClick(); }
};

}  // namespace cv
