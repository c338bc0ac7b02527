#pragma once
// The mediator of the picture counter's editor.
#include "ui/hand/CounterEditorMediator.h"
#include "ui/hand/PictureCounterPanelView.h"

namespace cv {

class PictureCounterPanelMediator final : public CounterEditorMediator<PictureCounterPanelView> {
public:
    using CounterEditorMediator::CounterEditorMediator;
};

}  // namespace cv
