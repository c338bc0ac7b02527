#pragma once
#include <memory>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"
#include "service/records/SeatColor.h"

namespace cv {

class IWebClient;
class Seat;

// Gives a seat another colour: in Setup mode the two seats of the colours swap locally; at
// a table the web API recolours the seat (for the host, or anybody when the table lets
// players manage players), and its reply is merged and announced with the seats-refreshed
// message.
class ChangeSeatColorAction : public IAction {
public:
    ChangeSeatColorAction(std::shared_ptr<Seat> seat, SeatColor newColor);
    ActionType Type() const override { return ActionType::ChangeSeatColor; }
    void Execute() override;

private:
    static void OnComplete(IWebClient& client, const std::shared_ptr<Seat>& seat, SeatColor newColor,
                           SeatColor oldColor);

    std::shared_ptr<Seat> _seat;
    SeatColor _newColor;
    SeatColor _oldColor;
};

}  // namespace cv
