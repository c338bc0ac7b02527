#pragma once
// The number pad: a question and a grid of number buttons. A pick gives the button's position
// among the grid's children (the first gives 1), whatever its caption says; it closes the
// dialog (with the click) before the pick signal fires, so the asker's action runs once the
// window is closed. A press outside the dialog closes it without a pick. Each question needs
// a new window: the pad is initialised once.
#include <cstdint>
#include <memory>
#include <string>

#include "app/INumPadDialog.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Label.h"
#include "platform/compose/Signal.h"
#include "ui/framework/SimpleDialogView.h"

namespace cv {

class NumPadView : public SimpleDialogView, public INumPadDialog {
public:
    std::weak_ptr<cv::Grid> Grid;
    std::weak_ptr<Label> Title;
    // Fired on each pick, before the dialog closes.
    Signal<> ItemClickedSignal;

    // The signal of the number picked.
    std::shared_ptr<Signal<int32_t>> Initialize(const std::string& title) override;
};

}  // namespace cv
