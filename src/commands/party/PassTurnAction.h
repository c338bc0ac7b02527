#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"
#include "service/records/DateTime.h"
#include "service/json/Json.h"
#include "service/records/SeatColor.h"

namespace cv {

class IWebClient;
class Model;
class Seat;

// Gives the turn to a seat colour. Online the web API takes the turn first; once it has, this
// client gives the turn and tells the others (TurnPassed, 29). In hot-seat play on the phone
// the turn moves on this device only. Whose turn it is is the caller's check.
//
//   PassTurnAction(model, SeatColor::Red).Execute();   // a temporary is enough
//
// The command keeps nothing alive past Execute: the reply handler holds the model and the
// colour by value.
class PassTurnAction : public IAction {
public:
    // The turn call's reply: when the turn passed, and every seat's total turn time.
    struct ApiResponse {
        DateTime ModificationTimeUtc;
        std::optional<std::map<SeatColor, int64_t>> PlayerTurnTime;
        CV_JSON_MEMBERS();
    };

    // A null model fails with an argument error naming "model". `totalTurnTime` is not used:
    // the holder's total comes from the service's reply.
    PassTurnAction(Model* model, SeatColor playerColor, int32_t totalTurnTime = 0);
    ActionType Type() const override { return ActionType::PassTurn; }
    void Execute() override;

    // Gives the turn to the colour now, with this client's clock as the turn's start: no paused
    // time, and every seat's turn display refreshed. Returns the first seat of that colour.
    static std::shared_ptr<Seat> GiveTurn(Model* model, SeatColor playerColor);
    // Queues the notice that the turn went to the seat (the notice names no seat without one).
    static void QueueTurnPassedNotice(const std::shared_ptr<Seat>& seat);

private:
    static void OnComplete(IWebClient& client, const std::shared_ptr<ApiResponse>& reply, Model* model,
                           SeatColor playerColor);

    Model* _model;
    SeatColor _playerColor;
};

}  // namespace cv
