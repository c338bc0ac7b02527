/*
 * Carries the current party's score list from one client to the others. Notify writes the list as
 * JSON text under a single key; Handle parses that text, replaces the party's list and queues the
 * event. Both find the party through the same helper, so nothing is sent or stored while there is
 * no current game or party.
 */
#include "commands/party/SyncPlayersScoreNotification.h"

#include <vector>

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "service/json/JsonRecord.h"
#include "service/connection/RoomTable.h"

namespace cv {

namespace {
constexpr auto kCode = NotificationCode::PlayersScoreChanged;

std::shared_ptr<GameParty> Party(const Model* model) {
    auto game = model->CurrentGame();
    return game ? game->CurrentParty() : nullptr;
}
}  // namespace

const std::shared_ptr<SyncPlayersScoreNotification>& SyncPlayersScoreNotification::Instance() {
    static const auto instance = std::make_shared<SyncPlayersScoreNotification>();
    return instance;
}

void SyncPlayersScoreNotification::Notify(Model* model) {
    if (!model || !model->Connection()) return;
    auto party = Party(model);
    if (!party) return;
    const std::string scores = Config::Instance().JsonConverter()->From(party->Scores());
    NotificationValues::Send(model, kCode, RoomTable{{ParameterCode::CustomString, RoomValue(scores)}}, true, false);
}

void SyncPlayersScoreNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !data || data->Empty()) return;
    // Tested before the payload is read, so a message from the wrong sender is dropped without
    // parsing its text.
    if (!SenderPolicy::FromMaster(kCode, sender.get())) return;
    const NotificationParameters p(kCode, data);
    const auto scores =
        Config::Instance().JsonConverter()->To<std::vector<GamePartyScore>>(p.Required<std::string>(ParameterCode::CustomString));
    // Looked up after parsing, so text that is not a score list is an error even when there is no
    // party to take it.
    auto party = Party(model);
    if (!party) return;
    // Each list replaces the whole of the one before; "null" leaves no scores.
    party->SetScores(scores ? GamePartyScores(std::move(*scores)) : std::nullopt);
    // Queued after the list is replaced, so a listener that reads the model finds the new scores.
    EventManager::Instance().Queue(std::make_shared<Model::Events::PlayersScoreChangedEvent>(model));
}

}  // namespace cv
