#pragma once
// The powered-by badge: a button that asks the hosting page to open its link, one request
// per press, once its owner has called Initialize. The badge comes in no window of this
// client's templates; a template may carry it.
#include <memory>

#include "app/signals/ApplicationSignals.h"
#include "engine/overlay/Button.h"
#include "ui/framework/BasePanelView.h"

namespace cv {

class PoweredByView : public BasePanelView {
public:
    // Set in the template.
    std::weak_ptr<Button> PoweredByButton;
    // Handed over by the badge's mediator.
    std::shared_ptr<cv::PoweredBySignal> PoweredBySignal;

    void Initialize() { BindListeners(); }
    void BindListeners();
    void RemoveListeners();
    void OnClick();

protected:
    void OnDestroy() override;

private:
    ListenerId _click = 0;
};

}  // namespace cv
