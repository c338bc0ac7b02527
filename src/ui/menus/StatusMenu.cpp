/*
 * Gathers the items of the status popup into two lists and hands both to its view in one call. The
 * statuses come through the chain service, model, player, seat; a missing link only leaves them
 * out, while the custom-status item is added regardless. The actions built here hold the service
 * weakly, so one chosen after the service is gone changes nothing.
 */
#include "ui/menus/StatusMenu.h"

#include "app/IWindowsManager.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "ui/menus/LiteralMenuElement.h"
#include "ui/menus/StatusMenuView.h"

namespace cv {

std::shared_ptr<SimpleMenuElement> StatusMenu::AddRightPanelSimpleElement(const std::string& title,
                                                                          std::function<void()> callback) {
    auto item = std::make_shared<SimpleMenuElement>(title, false);
    // Registered for one dispatch only. Without a callback the item still clicks and closes the
    // menu.
    if (callback) item->OnSelect.AddOnce(std::move(callback));
    _rightPanelElements.push_back(item);
    return item;
}

bool StatusMenu::Build(const std::shared_ptr<MenuService>& service, const Vec2& position) {
    Model* model = service ? service->DomainModel() : nullptr;
    // Mixed with nullptr, the conditional yields a temporary, and the const reference keeps it
    // alive to the end of the method.
    const auto& player = model ? model->CurrentPlayer() : nullptr;
    auto seat = player ? player->Seat() : nullptr;
    const auto& statuses = seat ? seat->UserTextStatus() : nullptr;
    std::weak_ptr<MenuService> weak = service;
    // Makes one handler per status; the handler shares ownership of its status, so the status
    // outlives this method's lists.
    auto setter = [weak](std::shared_ptr<TextStatus> status) {
        return [weak, status] {
            if (auto live = weak.lock()) live->SetTextStatus(status);
        };
    };
    if (statuses) {
        for (const auto& status : statuses->GetSystemStatuses())
            if (status->Idx != UserTextStatus::AwayIdx) AddSimpleElement(status->Text, setter(status), false);
        for (const auto& status : statuses->GetSetupStatuses()) AddSimpleElement(status->Text, setter(status), false);
    }
    AddRightPanelSimpleElement(UserTextStatus::SetCustomStatusId, [weak] {
        if (auto live = weak.lock()) live->ShowCustomStatusDialog();
    });
    if (statuses)
        if (auto custom = statuses->GetCustomStatuses())
            for (const auto& status : *custom) {
                // A literal element, since the text is the player's own and not a key.
                auto item = std::make_shared<LiteralMenuElement>(status->Text);
                item->OnSelect.AddOnce(setter(status));
                _rightPanelElements.push_back(item);
            }
    IWindowsManager* windows = service ? service->WindowsManager() : nullptr;
    auto view = windows ? windows->Show<StatusMenuView>(GUIElements::StatustMenu, ShowMethod::Simple, RenderCamera::PixelPerfect)
                        : nullptr;
    // Without a view the lists stay filled but nothing is shown.
    if (view) view->Build(Elements, _rightPanelElements, position);
    return true;
}

}  // namespace cv
