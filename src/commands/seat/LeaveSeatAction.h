#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

class IWebClient;
class Seat;

// The seat's player leaves the seat, or (forced) is removed from it by somebody else; with
// `self` the seat is the one the current player holds when the command runs. The web API
// frees the seat; its reply is merged and the others are told.
class LeaveSeatAction : public IAction {
public:
    LeaveSeatAction(bool forced, std::shared_ptr<Seat> seat, bool self);
    ActionType Type() const override { return ActionType::LeaveSeat; }
    void Execute() override;

private:
    static void OnComplete(IWebClient& client, const std::shared_ptr<Seat>& seat, int32_t position, bool forced);

    bool _forced;
    std::shared_ptr<Seat> _seat;
    bool _self;
};

}  // namespace cv
