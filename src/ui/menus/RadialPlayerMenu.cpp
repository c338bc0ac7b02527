/*
 * Turns the seat actions the current player is given into menu items, then adds the turn
 * delegation if the model allows it. The colour change is built here as a ring, while the other
 * action types go through SeatActionItems::For, which may decline one. The actions built here hold
 * the service and the seat weakly and look both up again when chosen.
 */
#include "ui/menus/RadialPlayerMenu.h"

#include <algorithm>
#include <cmath>

#include "app/ContextMenuData.h"
#include "base/Log.h"
#include "commands/frame/IAction.h"
#include "core/IAnalytics.h"
#include "core/audio/IAudioManager.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "ui/menus/PlayerMenuData.h"
#include "ui/menus/RadialMenuOpening.h"
#include "ui/menus/SeatActionItems.h"

namespace cv {
namespace {

// Being host or having the table setting is enough to manage turns, so a missing current player
// does not rule it out by itself. The remaining checks need an allowed turn control, a player on
// the seat and a current step, and a null in any of them gives false.
bool MayDelegate(Model& model, const Seat& seat) {
    if (model.Mode() != ModelMode::Game) return false;
    const auto& me = model.CurrentPlayer();
    const auto& setup = model.Setup();
    const bool manages = (me && me->Host()) || (setup && setup->TableSettings && setup->TableSettings->AllowManageTurnbased);
    const auto& control = model.TurnControl();
    auto player = seat.Player();
    if (!manages || !control || !control->IsAllowed() || !player) return false;
    const auto& step = control->CurrentStep();
    return step && step->TurnControlType == TurnControlType::TurnByTurn && !control->IsPlayerMakingTurn(player.get());
}

}  // namespace

// Examples: 5 colours give 2.5, rounded to 2; 7 give 3.5, rounded to 4; 12 give 6, clamped to 4.
// The tie rule relies on the default floating-point rounding mode, which nearbyint follows.
int32_t RadialPlayerMenu::ColorDefault(int32_t colors) {
    const auto nearest = static_cast<int32_t>(std::nearbyint(static_cast<double>(colors) * 0.5));  // ties to even
    return std::clamp(nearest, 2, 4);
}

bool RadialPlayerMenu::Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
                             const std::shared_ptr<ILocalizer>&) {
    const auto* data = requestData ? std::any_cast<PlayerMenuData>(&requestData->Context) : nullptr;
    if (!data || !service) return false;
    const auto& seat = data->TargetSeat;
    // The code below still tests the seat before dereferencing it.
    Log::Assert(static_cast<bool>(seat), "Seat is null");
    std::weak_ptr<MenuService> weak = service;
    if (data->CurrentPlayer)
        for (const auto& action : data->CurrentPlayer->GetSeatActions(seat)) {
            if (!action) continue;
            if (action->Type() == ActionType::RequestSeatColorChange) {
                auto colors = seat ? service->GetPlayersColors(seat) : std::vector<Color>{};
                // With no colours to offer, the action gets no item at all rather than an empty
                // ring.
                if (colors.empty()) continue;
                std::weak_ptr<Seat> target = seat;
                AddComplexColorMenuElement(
                    "context_menu_change_seat_color", 2,
                    [weak, target, colors](int32_t i) {
                        auto live = weak.lock();
                        auto chosen = target.lock();
                        // The position indexes the captured copy of the colours, the same list the
                        // ring shows, so a later change in the offered colours cannot shift the
                        // choice.
                        if (!live || !chosen || i < 0 || i >= static_cast<int32_t>(colors.size())) return;
                        if (auto* analytics = live->Analytics()) analytics->SendContextMenuChangeColorPressed();
                        live->SetSeatColor(chosen, colors[static_cast<size_t>(i)]);
                    },
                    colors, ColorDefault(static_cast<int32_t>(colors.size())));
                // Keeps the colour action away from SeatActionItems::For, which would add a
                // second, plain item for it.
                continue;
            }
            // The final true asks for the radial variant, with its click and shake effects.
            if (auto item = SeatActionItems::For(action, seat, data->CurrentPlayer, service, true))
                AddGraphicalElement(item->Text, item->Icon, std::move(item->Run));
        }
    Model* model = service->DomainModel();
    if (model && seat && MayDelegate(*model, *seat)) {
        std::weak_ptr<Seat> target = seat;
        AddGraphicalElement("turnbased_delegate", 40, [weak, target] {
            auto live = weak.lock();
            auto chosen = target.lock();
            if (!live || !chosen) return;
            if (auto* audio = live->AudioManager()) audio->PlaySystemSound(SystemSounds::Click);
            // The model and its turn control are fetched again because either may have gone since
            // the menu was built. The camera is saved before the turn passes, and the seat's
            // colour is read now, so a colour changed in the meantime is the one used.
            if (Model* m = live->DomainModel(); m && m->TurnControl()) {
                live->SaveLastCamera();
                m->TurnControl()->PassTurnTo(chosen->Color(), false);
            }
        });
    }
    const auto mode = service->IsLocalPlayerSeat(seat) ? RadialMenuView::FillMode::BottomLeft180 : RadialMenuView::FillMode::Top180;
    return RadialMenuOpening::Open(Elements, *requestData, *service, mode);
}

}  // namespace cv
