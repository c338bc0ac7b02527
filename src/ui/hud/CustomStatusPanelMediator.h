#pragma once
// The custom text-status window's mediator: the typed text becomes the player's own text
// status (sent to the other players like every status) and the window closes; Cancel closes it.
#include <memory>

#include "ui/framework/GuiMediator.h"
#include "ui/hud/CustomStatusPanelView.h"

namespace cv {

class MenuService;

class CustomStatusPanelMediator final : public GuiMediatorOf<CustomStatusPanelView> {
public:
    explicit CustomStatusPanelMediator(Injector& injector);

    std::shared_ptr<cv::MenuService> MenuService;

    void OnRegister() override;
    void OnRemove() override;

private:
    ListenerId _submit = 0, _close = 0;
};

}  // namespace cv
