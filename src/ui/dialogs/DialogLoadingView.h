#pragma once
// The modal window shown while a table is loaded. It reports its start once; the label
// shows the current joke.
#include <memory>

#include "engine/overlay/Label.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class DialogLoadingView final : public ViewBehaviour {
public:
    Signal<> OnStarted;
    std::weak_ptr<Label> JokeLabel;

    void SetText(const std::string& text) {
        if (auto label = JokeLabel.lock()) label->SetText(text);
    }

protected:
    void Start() override { OnStarted.Dispatch(); }
};

}  // namespace cv
