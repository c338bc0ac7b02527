/*
 * Maps one seat action to a text key, an icon and a callable, or to nothing when the type has no
 * item. Plain items just execute the action, some are wrapped in a confirmation, and others go
 * through Then, which adds effects after the action. The callables own the action, so it lives as
 * long as the item does, while Then holds the service weakly. The radial flag changes only the
 * click and shake, never which item is made.
 */
#include "ui/menus/SeatActionItems.h"

#include "app/AlertDialogs.h"
#include "commands/frame/IAction.h"
#include "core/IAnalytics.h"
#include "core/audio/IAudioManager.h"
#include "engine/overlay/Label.h"
#include "game/services/MenuService.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "ui/framework/ConfirmationWrapper.h"

namespace cv {
namespace {

using Report = void (IAnalytics::*)();

// The action, then the analytics report and (radial) the click and the shake, each of the
// service as it is when the item is chosen.
std::function<void()> Then(std::shared_ptr<IAction> action, std::weak_ptr<MenuService> weak, Report report, bool click,
                           bool shake) {
    return [action = std::move(action), weak, report, click, shake] {
        // The action runs first and does not depend on the service; if that is gone, only the
        // effects are dropped. A null report skips the analytics call.
        action->Execute();
        auto service = weak.lock();
        if (!service) return;
        if (click)
            if (auto* audio = service->AudioManager()) audio->PlaySystemSound(SystemSounds::Click);
        if (report)
            if (auto* analytics = service->Analytics()) (analytics->*report)();
        if (shake) service->ShakeSlots();
    };
}

}  // namespace

std::optional<SeatActionItems::Item> SeatActionItems::For(const std::shared_ptr<IAction>& action,
                                                          const std::shared_ptr<Seat>& seat,
                                                          const std::shared_ptr<Player>& currentPlayer,
                                                          const std::shared_ptr<MenuService>& service, bool radial) {
    if (!action) return std::nullopt;
    std::weak_ptr<MenuService> weak = service;
    // Without a service the wrapper is built with a null alert signal.
    ConfirmationWrapper confirm(nullptr, service ? service->ShowAlertSignal() : nullptr);
    auto run = [action] { action->Execute(); };
    switch (action->Type()) {
        case ActionType::LeaveSeat: {
            auto player = seat ? seat->Player() : nullptr;
            // This check must come before the id comparison: past it, a seat that is present has a
            // player, so the dereferences below are valid.
            if (seat && !player) return std::nullopt;
            // A null seat counts as the player leaving their own. Otherwise the ids decide: player
            // 7 on the seat and current player 7 gives the leave item, while current player 9, or
            // none, gives the removal with its confirmation.
            if (!seat || (currentPlayer && player->Id() == currentPlayer->Id())) return Item{"main_menu_leave_seat", 12, run};
            return Item{"context_menu_remove_player", 12,
                        confirm.Wrap(run, AlertDialogs::KickPlayer, Label::Escape(player->DisplayName()))};
        }
        case ActionType::JoinSeat: return Item{"context_menu_take_seat", 10, run};
        case ActionType::PromoteToHost: return Item{"context_menu_give_host", 33, confirm.Wrap(run, AlertDialogs::HostTransfer)};
        case ActionType::RequestSeatCameraUpdate: return Item{"context_menu_save_seat_camera", 1, run};
        case ActionType::RequestSeatColorChange:
            // Neither click nor shake, whatever the radial flag says; only the report follows the
            // action.
            return Item{"context_menu_change_seat_color", 2,
                        Then(action, weak, &IAnalytics::SendContextMenuChangeColorPressed, false, false)};
        case ActionType::GoToSeatDefaultCamera: return Item{"context_menu_goto_seat_camera", 0, run};
        case ActionType::RemoveSeat:
            // The radial flag is passed as the click argument, so the list menu runs the same
            // action and report silently. Shake stays off for adding and removing seats.
            return Item{"context_menu_remove_seat", 16, Then(action, weak, &IAnalytics::SendContextMenuRemovePressed, radial, false)};
        case ActionType::AddSeat:
            return Item{"context_menu_add_seat", 29, Then(action, weak, &IAnalytics::SendContextMenuAddPressed, radial, false)};
        case ActionType::ShuffleSeats:
            // Here the flag drives both effects: a radial shuffle clicks and shakes the slots, a
            // list one does neither.
            return Item{"context_menu_shuffle_seats", 24,
                        Then(action, weak, &IAnalytics::SendContextMenuShuffleSeatsPressed, radial, radial)};
        case ActionType::ShufflePlayers:
            return Item{"context_menu_shuffle_players", 23,
                        Then(action, weak, &IAnalytics::SendContextMenuShufflePlayersPressed, radial, radial)};
        // Callers must expect no item and skip the action, as types not listed above end here.
        default: return std::nullopt;
    }
}

}  // namespace cv
