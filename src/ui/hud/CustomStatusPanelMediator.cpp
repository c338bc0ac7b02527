#include "ui/hud/CustomStatusPanelMediator.h"

#include "game/services/MenuService.h"
#include "platform/compose/Injector.h"
#include "service/records/TableRecords.h"

namespace cv {

CustomStatusPanelMediator::CustomStatusPanelMediator(Injector& injector)
    : GuiMediatorOf(injector), MenuService(injector.TryGet<cv::MenuService>()) {}

void CustomStatusPanelMediator::OnRegister() {
    GuiMediatorOf::OnRegister();
    _submit = GetView().SubmitSignal.AddListener([this](const std::string& text) {
        // A text of the player's own: a new entry (-1) of the user kind. Every slot shows it
        // escaped, so markup typed here stays text.
        if (MenuService) MenuService->SetTextStatus(std::make_shared<TextStatus>(TextStatusType::User, -1, text));
        Close();
    });
    _close = GetView().CloseSignal.AddListener([this] { Close(); });
}

void CustomStatusPanelMediator::OnRemove() {
    GetView().SubmitSignal.RemoveListener(_submit);
    GetView().CloseSignal.RemoveListener(_close);
    GuiMediatorOf::OnRemove();
}

}  // namespace cv
