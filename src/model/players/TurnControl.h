#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/records/SeatColor.h"
#include "service/records/TurnbasedInfo.h"

namespace cv {

class Model;
class Player;
class Seat;

// Who caused a step switch.
enum class TurnActionSource : int32_t { Unknown = 0, Initialization = 1, Player = 2 };

// The model's view of turn-based play: the current step, the seat colour that holds the
// turn, and the operations that pass the turn or switch the step (they start the turn
// commands, which apply the change and announce it).
class TurnControl {
public:
    TurnControl(cv::Model* model, TurnbasedMode mode, std::shared_ptr<TurnbasedStateInfo> state);

    cv::Model* Model() const { return _model; }
    TurnbasedMode Mode() const { return _mode; }
    const std::shared_ptr<TurnbasedStepInfo>& CurrentStep() const { return _currentStep; }
    const std::shared_ptr<TurnbasedStateInfo>& State() const { return _state; }

    // At least 2 seats, and a game mode (not Preview, Setup or Demo) or hot-seat play.
    bool IsAllowed() const;
    // Somebody holds the turn in a turn-by-turn step.
    bool IsMakingTurn() const;
    bool IsPlayerMakingTurn(const cv::Player* player) const;
    bool IsMakingTurnCurrent() const;
    bool HostActionsAvailable() const;
    bool ExtendedActionsAvailable() const { return false; }
    bool ShowTurnTime() const;
    bool MoreThanOneSeat() const;
    bool MoreThanOneOnline() const;
    // The names of the setup's steps; none unless turns are allowed.
    std::optional<std::vector<std::string>> GetStepTittles() const;
    std::optional<int32_t> CurrentStepIndex() const;

    // Runs the step-switch command.
    void SwitchStep(int32_t stepIdx, bool mod);
    // Applies a step switch locally.
    void SwitchStepInternal(int32_t stepIdx, bool mod, TurnActionSource source);
    // Gives the turn to a seat colour.
    void PassTurnTo(SeatColor playerColor, bool hotSeatJoined);
    // Gives the turn to the next seat, or to a random seated player.
    void EndTurn();
    // The next seat by ascending position after the turn holder, wrapping around; seats
    // without a player are skipped except in hot-seat play.
    std::shared_ptr<Seat> GetNextPlayerSeat() const;
    // Gives the turn to a random seated player (the injected random source).
    void PassToRandom();
    // The turn holder passes: its status becomes "pass", and the turn ends.
    void Pass();
    // Moves the turn on when its seat lost its player (not in hot-seat play).
    void CheckPlayerAction();

    void Dispose() { _model = nullptr; }

private:
    std::shared_ptr<Seat> SeatOfColor(SeatColor color) const;
    bool IsTurnByTurn(const TurnbasedStepInfo* step) const;

    cv::Model* _model;
    TurnbasedMode _mode;
    std::shared_ptr<TurnbasedStepInfo> _currentStep;
    std::shared_ptr<TurnbasedStateInfo> _state;
};

}  // namespace cv

CV_ENUM_NAMES(cv::TurnActionSource, Unknown, Initialization, Player);
