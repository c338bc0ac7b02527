/*
 * Turns the local player's actions on a seat into a list menu and opens it at the requested
 * position. SeatActionItems translates each action into a text and a callback, and an action it
 * gives no item for is left out.
 */
#include "ui/menus/PlayerMenu.h"

#include "app/ContextMenuData.h"
#include "app/IWindowsManager.h"
#include "base/Log.h"
#include "commands/frame/IAction.h"
#include "model/players/Player.h"
#include "ui/menus/ContextMenuView.h"
#include "ui/menus/PlayerMenuData.h"
#include "ui/menus/SeatActionItems.h"
#include "game/services/MenuService.h"

namespace cv {

bool PlayerMenu::Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
                       const std::shared_ptr<ILocalizer>&) {
    // The pointer form of any_cast gives null for a context of another type, so a wrong request
    // ends in false instead of an exception.
    const auto* data = requestData ? std::any_cast<PlayerMenuData>(&requestData->Context) : nullptr;
    if (!data) return false;
    Log::Assert(static_cast<bool>(data->TargetSeat), "Seat is null");
    if (data->CurrentPlayer)
        for (const auto& action : data->CurrentPlayer->GetSeatActions(data->TargetSeat))
            if (auto item = SeatActionItems::For(action, data->TargetSeat, data->CurrentPlayer, service, false))
                AddSimpleElement(item->Text, std::move(item->Run));
    IWindowsManager* windows = service ? service->WindowsManager() : nullptr;
    auto view = windows ? windows->Show<ContextMenuView>(GUIElements::ContextMenu, ShowMethod::ModalNoVisualization,
                                                         RenderCamera::PixelPerfect)
                        : nullptr;
    if (view) view->Build(Elements, requestData->Position);
    // True means the request was understood, even if no window opened.
    return true;
}

}  // namespace cv
