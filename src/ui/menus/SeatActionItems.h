#pragma once
// The items the seat menus (the list player menu and the radial one) make of a seat's actions:
// the text key, the icon and what choosing runs, by action type. Removing another player asks
// for the kick confirmation first, naming the player as typed (the name is escaped, as it is
// another player's choice); giving the host away asks for the host-transfer confirmation.
// The radial menu adds the click and, for the shuffles, the slots' shake. The colour change is
// the caller's (the list menu runs the action, the radial one offers a colour ring).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cv {

class IAction;
class MenuService;
class Player;
class Seat;

class SeatActionItems {
public:
    struct Item {
        std::string Text;
        int32_t Icon = -1;
        std::function<void()> Run;
    };

    // None for a type without an item, and for LeaveSeat on a seat without a player.
    static std::optional<Item> For(const std::shared_ptr<IAction>& action, const std::shared_ptr<Seat>& seat,
                                   const std::shared_ptr<Player>& currentPlayer, const std::shared_ptr<MenuService>& service,
                                   bool radial);
};

}  // namespace cv
