/*
 * Sends a table's whole seat list to the other clients and rebuilds the local seats from such a
 * list on receipt. The list travels as three parallel arrays of positions, colours and player ids.
 * Handle validates all of them and the sender's right before it touches the model, then works in a
 * fixed order: seats and their player ids, players, colours, and one refresh event at the end.
 * Players this client does not hold are loaded separately and join their seats afterwards.
 */
#include "commands/seat/SeatsRefreshedNotification.h"

#include <algorithm>
#include <any>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/presence/LoadPlayerAction.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "service/records/CameraSettings.h"
#include "service/records/SeatRecords.h"
#include "service/records/TableRecords.h"

namespace cv {

namespace {
// The host always passes; another sender needs the setup's AllowManagePlayers. A missing setup or
// missing table settings counts as no permission.
bool MayRewriteSeats(const Model& model, const Player& sender) {
    if (sender.Host()) return true;
    const auto& setup = model.Setup();
    if (setup && setup->TableSettings && setup->TableSettings->AllowManagePlayers) return true;
    Log::Warn("Room message {0} from {1} dropped: only the table's host or a player who may manage players "
              "rewrites the seats",
              NotificationCode::SeatsRefreshed, sender.ToString());
    return false;
}

// Once a seat's player is loaded: the player joins its seat, and the seat is announced again
// so that its signals carry the player.
class SeatPlayerLoaded final : public IAction {
public:
    SeatPlayerLoaded(Model* model, std::weak_ptr<Seat> seat) : _model(model), _seat(std::move(seat)) {}
    ActionType Type() const override { return ActionType::QueueEvent; }
    void Execute() override {
        auto seat = _seat.lock();
        // The seat may have been removed while its player was loading, or may no longer belong to
        // this model; then there is nothing to update.
        if (!seat || seat->Model() != _model) return;
        _model->UpdatePlayersSeats();
        EventManager::Instance().Queue(std::make_shared<Model::Events::SeatUpdatedEvent>(seat));
    }

private:
    Model* _model;
    // Weak, so a pending load does not keep a removed seat alive.
    std::weak_ptr<Seat> _seat;
};

// Both ends of the range are accepted. Checking before the cast keeps a number from the message
// from becoming a colour that does not exist.
SeatColor ReadColor(const NotificationParameters& p, int32_t value) {
    if (value < static_cast<int32_t>(SeatColor::Unknown) || value > static_cast<int32_t>(SeatColorExtension::LastColor))
        throw NotificationDataException(Format("Room message {0}: unknown seat colour {1}", p.Code(), value));
    return static_cast<SeatColor>(value);
}
}  // namespace

const std::shared_ptr<SeatsRefreshedNotification>& SeatsRefreshedNotification::Instance() {
    static const auto instance = std::make_shared<SeatsRefreshedNotification>();
    return instance;
}

void SeatsRefreshedNotification::Notify(const std::vector<GameTableSeat>& seats, Model* model) {
    if (!model || !model->Connection()) {
        Log::Error("SeatsRefreshedNotification error! model {0}, connection {1}", model ? "Model" : "null",
                   model && model->Connection() ? "GameConnection" : "null");
        return;
    }
    // Index i describes the same seat in all three lists, and 0 stands for no player: a seat at
    // position 1 with player 12 and an empty one at position 2 give positions {1, 2} and players
    // {12, 0}.
    std::vector<int32_t> positions, colors, players;
    for (const auto& seat : seats) {
        positions.push_back(seat.Position);
        colors.push_back(static_cast<int32_t>(seat.Color));
        players.push_back(seat.PlayerId.value_or(0));
    }
    NotificationValues::Send(model, NotificationCode::SeatsRefreshed,
                             RoomTable{{ParameterCode::Position, RoomValue(std::move(positions))},
                                       {ParameterCode::Color, RoomValue(std::move(colors))},
                                       {ParameterCode::Player, RoomValue(std::move(players))}},
                             true, false);
    // The message does not come back to the sender, so its own turn display is refreshed here.
    model->UpdateTurnControl(TurnActionSource::Unknown);
}

void SeatsRefreshedNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::SeatsRefreshed, data);
    // A table never has no seats: an empty list is refused rather than clearing them all.
    const auto& positions = p.RequiredArray<int32_t>(ParameterCode::Position, 1);
    const auto& colorValues = p.Required<std::vector<int32_t>>(ParameterCode::Color);
    const auto& playerIds = p.Required<std::vector<int32_t>>(ParameterCode::Player);
    // The loops below use one index for all three lists, so unequal lengths are refused.
    if (colorValues.size() != positions.size() || playerIds.size() != positions.size())
        throw NotificationDataException(Format("Room message {0}: {1} positions, {2} colours and {3} players",
                                               p.Code(), positions.size(), colorValues.size(), playerIds.size()));
    std::vector<SeatColor> colors;
    // All colours are converted before any seat changes, so one bad value throws with the model
    // still untouched.
    for (int32_t value : colorValues) colors.push_back(ReadColor(p, value));
    if (!MayRewriteSeats(*model, *sender)) return;

    const size_t maxSeats = SeatColorExtension::AvailableColors.size();
    for (size_t i = 0; i < positions.size(); ++i) {
        auto seat = NotificationValues::SeatAt(model, positions[i]);
        if (!seat) {
            // A missing seat takes the message's own position and colour, so that a gap in the
            // positions still gives every player id its own seat.
            if (model->Seats().size() >= maxSeats) continue;
            // At the seat limit the entry is skipped instead, and the colour loop below passes
            // over it because its seat is still not found.
            seat = model->AddSeat(positions[i], colors[i], std::make_shared<CameraSettings>(), nullptr, 0, std::nullopt);
        }
        // Reverses the encoding in Notify: 0 empties the seat.
        seat->SetPlayerId(playerIds[i] != 0 ? std::optional<int32_t>(playerIds[i]) : std::nullopt);
    }

    if (positions.size() < model->Seats().size()) {
        const int32_t highest = *std::max_element(positions.begin(), positions.end());
        for (const auto& seat : model->Seats())
            if (seat->PositionNo() > highest) model->RemoveSeat(seat);
    }

    // Players follow their seats (a player's colour is its seat's); a seat that names a player
    // this client does not hold loads that player on first sight.
    model->UpdatePlayersSeats();
    // Runs after the known players are seated, so only ids without a player here start a load.
    // SeatPlayerLoaded follows each load to seat the newcomer.
    for (const auto& seat : model->Seats())
        if (seat->PlayerId() && !model->PlayerById(*seat->PlayerId()))
            LoadPlayerAction(*seat->PlayerId(), model, {std::make_shared<SeatPlayerLoaded>(model, seat)}).Execute();

    // Colours come after the players, so HasPlayer and the notice refer to the new occupant. Seats
    // added above already have their colour and are skipped.
    for (size_t i = 0; i < positions.size(); ++i) {
        auto seat = NotificationValues::SeatAt(model, positions[i]);
        if (!seat || seat->Color() == colors[i]) continue;
        // Queued before the colour is set, because the notice carries both: for a seat going from
        // red to blue it holds the player, blue, then red.
        if (seat->HasPlayer())
            EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
                Model::SystemNotificationCode::PlayerChangedColor,
                std::vector<std::any>{seat->Player(), colors[i], seat->Color()}));
        seat->SetColorValue(colors[i]);
    }
    // Queued once, after all the steps above, rather than for each changed seat.
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatsRefreshedEvent>(model));
}

}  // namespace cv
