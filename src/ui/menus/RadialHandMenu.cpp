/*
 * Builds the hand's menu from the hand view and pointed element carried in the request's context.
 * The local player's seat supplies the hand size, which is compared with the view's selection to
 * choose between selecting and deselecting all. Without a view, a service or a seat it returns
 * false before adding any item.
 */
#include "ui/menus/RadialHandMenu.h"

#include "app/ContextMenuData.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "ui/hand/HandElementView.h"
#include "ui/hand/HandPanelView.h"
#include "ui/menus/HandContextMenuInfo.h"
#include "ui/menus/RadialMenuOpening.h"

namespace cv {

bool RadialHandMenu::Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
                           const std::shared_ptr<ILocalizer>&) {
    // The pointer form of any_cast gives null for a context of another type instead of throwing.
    const auto* info = requestData ? std::any_cast<HandContextMenuInfo>(&requestData->Context) : nullptr;
    if (!info || !info->HandView || !service) return false;
    Model* model = service->DomainModel();
    const auto& player = model ? model->CurrentPlayer() : nullptr;
    auto seat = player ? player->Seat() : nullptr;
    if (!seat) return false;
    const int32_t handSize = seat->HandSize();
    // The items act on the row as it is when chosen, and not at all once it is gone.
    std::weak_ptr<HandPanelView> hand = info->HandView;
    std::weak_ptr<HandElementView> target = info->Target;
    // The element under the pointer is tested only when the selection has nothing to flip.
    if (!info->HandView->GetSelectedForFlip().empty() || HandPanelView::AllowHandFlip(info->Target.get()))
        AddGraphicalElement("context_menu_flip_element", 7, [hand, target] {
            if (auto view = hand.lock()) view->FlipActiveElements(target.lock());
        });
    // With 5 elements in hand and 3 selected, 3 < 5 offers select all; with 5 selected it offers
    // deselect all. An empty hand compares 0 < 0 and so takes the deselect branch.
    if (static_cast<int32_t>(info->HandView->GetSelected().size()) < handSize)
        AddGraphicalElement("context_menu_select_all", 20, [hand] {
            if (auto view = hand.lock()) view->SelectAll();
        });
    else
        AddGraphicalElement("context_menu_deselect_all", 35, [hand] {
            if (auto view = hand.lock()) view->DeselectAll();
        });
    return RadialMenuOpening::Open(Elements, *requestData, *service, RadialMenuView::FillMode::Bottom180);
}

}  // namespace cv
