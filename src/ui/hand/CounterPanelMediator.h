#pragma once
// The mediator of the numeric counter's editor.
#include "ui/hand/CounterEditorMediator.h"
#include "ui/hand/CounterPanelView.h"

namespace cv {

class CounterPanelMediator final : public CounterEditorMediator<CounterPanelView> {
public:
    using CounterEditorMediator::CounterEditorMediator;
};

}  // namespace cv
