#pragma once
// The demo game's offer to try the guest log-in again; its template binds the retry button
// to OnRetryClickSignal.
#include <memory>

#include "engine/overlay/Button.h"
#include "engine/overlay/Sprite.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class DemoGameRetryDialogView : public ViewBehaviour {
public:
    std::weak_ptr<Sprite> Background;
    Signal<> OnRetryClickSignal;

protected:
    void OnDestroy() override {
        ViewBehaviour::OnDestroy();  // the mediator lets go first
        OnRetryClickSignal.RemoveAllListeners();
    }
};

}  // namespace cv
