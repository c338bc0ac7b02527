/*
 * Moves the turn to a seat colour. Execute either gives the turn locally at once or asks the web
 * API first and continues in OnComplete, which settles the turn total of the seat that held the
 * turn, gives the turn, tells the other clients and queues the notice. GiveTurn and
 * QueueTurnPassedNotice are shared with the handler of incoming passes, so both routes change the
 * turn state in the same way.
 */
#include "commands/party/PassTurnAction.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "commands/party/PassTurnNotification.h"
#include "commands/frame/WebReply.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/web/ApiExtension.h"
#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(PassTurnAction::ApiResponse, ModificationTimeUtc, PlayerTurnTime)

namespace {
// Null when the model, its turn control or the state is absent, so callers need a single test.
std::shared_ptr<TurnbasedStateInfo> TurnState(const Model* model) {
    auto turnControl = model ? model->TurnControl() : nullptr;
    return turnControl ? turnControl->State() : nullptr;
}
}  // namespace

PassTurnAction::PassTurnAction(Model* model, SeatColor playerColor, int32_t)
    : _model(model), _playerColor(playerColor) {
    if (!_model) throw ArgumentNullException("model");
}

void PassTurnAction::Execute() {
    // The content id is dereferenced for the web call below, so it must be present; a model
    // without a turn state has no turn to pass.
    if (!_model->ContentId() || !TurnState(_model)) return;
    Log::Info("Execute PassTurnAction");
    Log::Debug("Pass turn to '{0}'.", _playerColor);
    const auto& config = Config::Instance();
    if (config.IsMobile() && config.PlayMode() == PlayMode::HotSeat) {
        QueueTurnPassedNotice(GiveTurn(_model, _playerColor));
        return;
    }
    // The turn stays where it is until the service has taken it.
    StartWebCall<ApiResponse>(
        ApiExtension::TurnbasedSetTurn(*_model->ContentId(), _playerColor),
        Format("Failed to pass turn for turnbased with Api. Player color: '{0}'.", _playerColor),
        [model = _model, color = _playerColor](IWebClient& sender, std::shared_ptr<ApiResponse> reply) {
            OnComplete(sender, reply, model, color);
        });
}

void PassTurnAction::OnComplete(IWebClient& client, const std::shared_ptr<ApiResponse>& reply, Model* model,
                                SeatColor playerColor) {
    Log::Debug("Execute PassTurnAction Api Complete. Response: {0}", client.ResponseText().value_or(""));
    if (!reply) {
        Log::Warn("Empty response for pass turn for turnbased. Player color: '{0}'.", playerColor);
        return;
    }
    Log::Debug("Execute PassTurnAction Api Complete. Trying to pass to player with color: {0}", playerColor);
    // Fetched again, since the state may have gone while the call was out.
    auto state = TurnState(model);
    if (!state) return;
    // -1 tells the others that this client did not hold the turn, so they keep the holder's total.
    int64_t turnTime = -1;
    auto current = model->CurrentPlayer();
    auto seat = current ? current->Seat() : nullptr;
    // This must come before GiveTurn, which overwrites CurrentPlayerColor. If Red holds the turn
    // and this player sits at Red, the seat's total is sent; a player at Blue leaves -1.
    if (seat && seat->Color() == state->CurrentPlayerColor) {
        turnTime = seat->TurnTimeTotal();
        // The reply's total wins over the local one: with 120 on the seat and 150 in the reply,
        // the seat is set to 150 and 150 is sent. Without an entry for the colour, 120 is sent.
        if (reply->PlayerTurnTime) {
            auto found = reply->PlayerTurnTime->find(seat->Color());
            if (found != reply->PlayerTurnTime->end()) {
                turnTime = found->second;
                Log::Debug("Execute PassTurnAction Api Complete. new TurnTimeTotal: {0}", turnTime);
                seat->SetTurnTimeTotal(turnTime);
            }
        }
    }
    auto turnSeat = GiveTurn(model, playerColor);
    // Notify takes the colour and the start time from the state, so it has to follow GiveTurn;
    // sent earlier, the message would name the previous holder.
    PassTurnNotification::Instance()->Notify(model, *state, turnTime);
    QueueTurnPassedNotice(turnSeat);
}

std::shared_ptr<Seat> PassTurnAction::GiveTurn(Model* model, SeatColor playerColor) {
    auto state = TurnState(model);
    if (!state) return nullptr;
    state->OnPauseTotalSeconds = 0;
    state->CurrentPlayerColor = playerColor;
    state->CurrentPlayerModificationTime = DateTime::UtcNow();
    std::shared_ptr<Seat> turnSeat;
    for (const auto& seat : model->Seats()) {
        // Queued for each seat, not just the two involved. The loop therefore runs to its end even
        // after the first seat of the colour is found.
        EventManager::Instance().Queue(std::make_shared<Model::Events::UpdateTurnbasedEvent>(seat));
        if (!turnSeat && seat->Color() == playerColor) turnSeat = seat;
    }
    return turnSeat;
}

void PassTurnAction::QueueTurnPassedNotice(const std::shared_ptr<Seat>& seat) {
    std::vector<std::any> values;
    if (seat) values.emplace_back(seat);
    EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
        Model::SystemNotificationCode::TurnPassedToPlayer, std::move(values)));
}

}  // namespace cv
