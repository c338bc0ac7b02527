#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

class IWebClient;
class Model;
class Seat;

// The current player takes the seat: online through the web API, whose reply (the table's
// seats and players) is merged before the others are told; in hot-seat play on the phone
// in the local model alone. What the player held is released first.
class JoinSeatAction : public IAction {
public:
    explicit JoinSeatAction(std::shared_ptr<Seat> seat);
    ActionType Type() const override { return ActionType::JoinSeat; }
    void Execute() override;

private:
    static void OnComplete(IWebClient& client, const std::shared_ptr<Seat>& seat, int32_t position);
    void PerformInLocalHotseat(Model& model);
    // After the merge: announces the seat taken, passes the turn to it in hot-seat play,
    // re-elects the master and refreshes the turn displays.
    static void AfterJoin(Model& model, const std::shared_ptr<Seat>& seat, bool clearTextStatus);

    std::shared_ptr<Seat> _seat;
};

}  // namespace cv
