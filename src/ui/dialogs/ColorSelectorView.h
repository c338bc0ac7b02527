#pragma once
// The colour selector: one button per colour offered, three to a row, and a background that
// grows with the rows. A pick closes the dialog (with the click) before the pick signal fires
// with the button's colour; a press outside closes it without a pick. Each question needs a
// new window: the selector is initialised once.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/color/Color.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/WindowTemplate.h"
#include "platform/compose/Signal.h"
#include "ui/framework/SimpleDialogView.h"

namespace cv {

class ColorSelectorView : public SimpleDialogView {
public:
    // Makes one colour button under the given parent, inactive: the template's sample item
    // (our templates are factories, so copies are made by the factory, not cloned).
    WindowTemplate::Builder SampleItem;
    std::weak_ptr<cv::Grid> Grid;
    // Not read: the height below always adds 132.
    int32_t BackgroundSizeOffset = 132;
    // Fired on each pick, before the dialog closes.
    Signal<> ItemClickedSignal;

    // The signal of the colour picked.
    virtual std::shared_ptr<Signal<Color>> Initialize(const std::vector<Color>& colors);
};

}  // namespace cv
