/*
 * Decides which step of a turn-based setup is active and whose colour holds the turn, both kept in
 * the shared state record. SwitchStep and PassTurnTo run commands, while SwitchStepInternal
 * applies a step to the state and may start the first turn. Ending a turn looks for the next seat
 * by position and falls back to a random occupied one; both routes end in PassTurnTo. Hot seat
 * play differs throughout: empty seats can receive the turn, and the device's player first has to
 * move to the seat.
 */
#include "model/players/TurnControl.h"

#include <algorithm>

#include "commands/party/PassTurnAction.h"
#include "commands/party/SwitchStepAction.h"
#include "model/Config.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "base/RandomProvider.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"

namespace cv {

namespace {
bool HotSeat() { return Config::Instance().PlayMode() == PlayMode::HotSeat; }
}  // namespace

TurnControl::TurnControl(cv::Model* model, TurnbasedMode mode, std::shared_ptr<TurnbasedStateInfo> state)
    : _model(model), _mode(mode), _state(state ? std::move(state) : std::make_shared<TurnbasedStateInfo>()) {
    // Rebuilds _currentStep from the saved index, or from step 0 if there is none. The
    // Initialization source keeps this from passing the turn, so a restored colour survives in a
    // turn-by-turn step.
    SwitchStepInternal(_state->CurrentStepIdx.value_or(0), false, TurnActionSource::Initialization);
}

bool TurnControl::IsTurnByTurn(const TurnbasedStepInfo* step) const {
    return step && step->TurnControlType == TurnControlType::TurnByTurn;
}

// Turns need at least two seats, occupied or not. Preview, Setup and Demo allow them only in hot
// seat play.
bool TurnControl::IsAllowed() const {
    if (!_model || _model->Seats().size() < 2) return false;
    auto mode = _model->Mode();
    bool localMode = mode == ModelMode::Preview || mode == ModelMode::Setup || mode == ModelMode::Demo;
    return !localMode || HotSeat();
}

bool TurnControl::IsMakingTurn() const {
    return IsAllowed() && IsTurnByTurn(_currentStep.get()) && _state->CurrentPlayerColor != SeatColor::Unknown;
}

bool TurnControl::IsPlayerMakingTurn(const cv::Player* player) const {
    if (!IsAllowed() || !_currentStep || !player) return false;
    auto seat = player->Seat();
    return seat && IsTurnByTurn(_currentStep.get()) && seat->Color() == _state->CurrentPlayerColor;
}

bool TurnControl::IsMakingTurnCurrent() const { return _model && IsPlayerMakingTurn(_model->CurrentPlayer().get()); }

bool TurnControl::HostActionsAvailable() const {
    if (!_model) return false;
    auto current = _model->CurrentPlayer();
    // Even the host needs a seat to get these actions.
    if (!current || !current->Seat()) return false;
    auto mode = _model->Mode();
    auto setup = _model->Setup();
    return current->Host() || mode == ModelMode::Demo || mode == ModelMode::DemoGame ||
           (setup && setup->TableSettings && setup->TableSettings->AllowManageTurnbased);
}

bool TurnControl::ShowTurnTime() const { return IsTurnByTurn(_currentStep.get()) && _currentStep->TurnByTurnControl; }

bool TurnControl::MoreThanOneSeat() const {
    if (!_model) return false;
    auto seats = _model->Seats();
    return std::count_if(seats.begin(), seats.end(), [](const auto& s) { return s->HasPlayer(); }) > 1;
}

bool TurnControl::MoreThanOneOnline() const {
    if (!_model) return false;
    auto seats = _model->Seats();
    return std::count_if(seats.begin(), seats.end(),
                         [](const auto& s) { return s->HasPlayer() && s->Player()->IsOnline(); }) > 1;
}

// No value means turns are not allowed at all, while an empty list means that the setup has no
// steps. A null step yields an empty title, so positions in the list still match step indices.
std::optional<std::vector<std::string>> TurnControl::GetStepTittles() const {
    if (!IsAllowed()) return std::nullopt;
    std::vector<std::string> titles;
    auto setup = _model->Setup();
    if (setup && setup->TurnbasedInfo)
        for (const auto& step : setup->TurnbasedInfo->Steps) titles.push_back(step ? step->Name : std::string());
    return titles;
}

std::optional<int32_t> TurnControl::CurrentStepIndex() const {
    return _state ? _state->CurrentStepIdx : std::nullopt;
}

void TurnControl::SwitchStep(int32_t stepIdx, bool mod) {
    if (!_model) return;
    SwitchStepAction(_model, stepIdx, mod).Execute();
}

void TurnControl::SwitchStepInternal(int32_t stepIdx, bool mod, TurnActionSource source) {
    if (!_model) return;
    auto setup = _model->Setup();
    if (!setup || !setup->TurnbasedInfo) return;
    const auto& steps = setup->TurnbasedInfo->Steps;
    if (stepIdx < 0 || static_cast<size_t>(stepIdx) >= steps.size()) return;
    auto step = steps[static_cast<size_t>(stepIdx)];
    if (!step) return;
    // Taken before _currentStep is overwritten, because the control type of the old step decides
    // below whether a first turn has to be handed out.
    auto previous = _currentStep;
    if (!IsTurnByTurn(step.get())) _state->CurrentPlayerColor = SeatColor::Unknown;
    _state->CurrentStepIdx = stepIdx;
    _currentStep = step;
    // Without turn-by-turn control nobody owns the turn, so the colour is cleared.
    if (!IsTurnByTurn(step.get())) {
        _state->CurrentPlayerColor = SeatColor::Unknown;
        return;
    }
    Log::Debug(">>>>>>>>>>>>>>>>>>>>> Color: " + EnumName(_state->CurrentPlayerColor));
    // Only a switch made by a player goes on to hand out a turn; other sources just apply the
    // step.
    if (source != TurnActionSource::Player) return;
    // Moving between two turn-by-turn steps leaves the turn with the colour that has it.
    if (previous && previous->TurnControlType == step->TurnControlType) return;
    auto current = _model->CurrentPlayer();
    auto seat = current ? current->Seat() : nullptr;
    // The current player's seat begins, unless mod is set or that player has no seat; then the
    // draw decides.
    if (!mod && seat) PassTurnTo(seat->Color(), false);
    else PassToRandom();
}

std::shared_ptr<Seat> TurnControl::SeatOfColor(SeatColor color) const {
    if (!_model) return nullptr;
    for (const auto& seat : _model->Seats())
        if (seat->Color() == color) return seat;
    return nullptr;
}

// Outside hot seat play the turn passes directly. In hot seat play the device's player must sit at
// the target seat first, and hotSeatJoined tells that this has been done.
void TurnControl::PassTurnTo(SeatColor playerColor, bool hotSeatJoined) {
    if (!IsAllowed()) return;
    if (!HotSeat() || hotSeatJoined) {
        PassTurnAction(_model, playerColor, 0).Execute();
        return;
    }
    auto seat = SeatOfColor(playerColor);
    if (!seat) return;
    // The device's one player already sits there: joining would do nothing, so the turn
    // passes at once.
    auto current = _model->CurrentPlayer();
    if (current && seat->PlayerId() && *seat->PlayerId() == current->Id()) {
        PassTurnAction(_model, playerColor, 0).Execute();
        return;
    }
    // On this path only the join is requested; no PassTurnAction is run here.
    seat->Join();
}

// There is no next seat when the current colour matches none or when no other seat qualifies. With
// a single occupied seat outside hot seat play, the draw therefore gives the turn back to it.
void TurnControl::EndTurn() {
    if (!IsAllowed()) return;
    if (auto next = GetNextPlayerSeat()) PassTurnTo(next->Color(), false);
    else PassToRandom();
}

std::shared_ptr<Seat> TurnControl::GetNextPlayerSeat() const {
    auto current = SeatOfColor(_state->CurrentPlayerColor);
    if (!current) return nullptr;
    auto seats = _model->Seats();
    // Sorts a local copy, so the model's seat order is unaffected.
    std::stable_sort(seats.begin(), seats.end(),
                     [](const auto& a, const auto& b) { return a->PositionNo() < b->PositionNo(); });
    bool hotSeat = HotSeat();
    auto qualifies = [&](const std::shared_ptr<Seat>& seat) { return hotSeat || seat->HasPlayer(); };
    // Higher positions come first, then the search wraps to the lowest. With qualifying seats at
    // 1, 3 and 5, the turn goes from 3 to 5 and from 5 to 1.
    for (const auto& seat : seats)
        if (seat->PositionNo() > current->PositionNo() && qualifies(seat)) return seat;
    for (const auto& seat : seats)
        if (seat->PositionNo() < current->PositionNo() && qualifies(seat)) return seat;
    return nullptr;
}

void TurnControl::PassToRandom() {
    if (!IsAllowed()) return;
    std::vector<std::shared_ptr<Seat>> seated;
    for (const auto& seat : _model->Seats())
        if (seat->HasPlayer()) seated.push_back(seat);
    if (seated.empty()) return;
    std::stable_sort(seated.begin(), seated.end(),
                     [](const auto& a, const auto& b) { return a->PositionNo() < b->PositionNo(); });
    int32_t index = RandomProvider::GetThreadRandom()->Next(0, static_cast<int32_t>(seated.size()));
    // Keeps the index valid whatever the generator returns; the list is known not to be empty
    // here, so the upper bound is at least 0.
    index = std::clamp(index, 0, static_cast<int32_t>(seated.size()) - 1);
    PassTurnTo(seated[static_cast<size_t>(index)]->Color(), false);
}

void TurnControl::Pass() {
    auto seat = SeatOfColor(_state->CurrentPlayerColor);
    // Passing has an effect only if the seat holding the colour is occupied and turns are running
    // in the current step.
    if (!seat || !seat->HasPlayer() || !IsPlayerMakingTurn(seat->Player().get())) return;
    // The status is set on the passing seat before EndTurn moves the turn on. A seat without a
    // text status still ends its turn.
    if (auto status = seat->UserTextStatus())
        status->Set(std::make_shared<TextStatus>(TextStatusType::System, static_cast<int32_t>(SystemStatus::Pass),
                                                 status->SystemStatuses()[static_cast<size_t>(SystemStatus::Pass)]));
    EndTurn();
}

// Moves the turn on when its seat is empty or its colour matches no seat, so play does not wait
// for an absent player. Hot seat play is exempt, since empty seats may hold the turn there.
void TurnControl::CheckPlayerAction() {
    if (HotSeat() || !_model) return;
    if (!IsTurnByTurn(_currentStep.get())) return;
    auto seat = SeatOfColor(_state->CurrentPlayerColor);
    if (!seat || !seat->HasPlayer()) EndTurn();
}

}  // namespace cv
