/*
 * Passes a room event on to the model in two parts. OnPreEvent takes message codes up to 99, finds
 * the sending player through the room's member list and gives code, player and content to the
 * handlers; it returns false for the codes it takes and true for the rest. OnPostEvent turns the
 * reserved join and leave codes into changes of the model's players. Work on the model runs inside
 * RunContained, with a callback that logs the error.
 */
#include "platform/realtime/PhotonHandlerStrategy.h"

#include "commands/frame/NotificationHandlers.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/realtime/PhotonClient.h"
#include "base/RunContained.h"
#include "platform/realtime/RoomStateService.h"

namespace cv {

PhotonHandlerStrategy::PhotonHandlerStrategy(Model* model, RoomStateService* roomStateService)
    : _model(model), _roomStateService(roomStateService) {
    if (!model) throw ArgumentNullException("model");
    _handlers = std::make_unique<NotificationHandlers>(model);
}

// Defaulted here because the header only forward-declares NotificationHandlers, and unique_ptr
// needs the complete type to delete it.
PhotonHandlerStrategy::~PhotonHandlerStrategy() = default;

bool PhotonHandlerStrategy::OnPreEvent(PhotonClient* client, const RoomEvent& e) {
    if (!client) return true;
    if (e.Code > 99) return true;
    const auto actor = e.Sender();
    // Every step of a message is contained, not only the handler: one message from a peer
    // must never stop the intake of the next.
    RunContained(
        [&] {
            // Shares one contained block with the handler, so when this throws, the handler is not
            // called for the message.
            if (_roomStateService) _roomStateService->SyncState(e.Code);
            // Stays null when the event names no actor, the client is in no room, or no member or
            // player matches; the handler is called all the same.
            std::shared_ptr<Player> sender;
            if (actor && client->InRoom()) {
                if (const RoomMember* member = client->CurrentRoom()->Member(*actor)) {
                    for (const auto& player : _model->Players()) {
                        if (player->NetworkId() == member->ActorNumber) {
                            sender = player;
                            sender->SetStatus(PlayerStatus::Online);
                            break;
                        }
                    }
                }
            }
            _handlers->Handle(e.Code, sender, e.Content());
        },
        [&](const std::exception* error) {
            Log::Write(LogLevel::Error,
                       Format("Room message {0} from actor {1} could not be handled and was dropped", e.Code, actor), error);
        });
    return false;
}

void PhotonHandlerStrategy::OnPostEvent(PhotonClient* client, const RoomEvent& e) {
    if (!client) return;
    const auto actor = e.Sender();
    if (e.Code == RoomEvent::LeaveCode) {
        RunContained(
            [&] {
                // Goes by the actor number alone, without the room's member list; an event that
                // carries no number changes nothing.
                if (actor) _model->LeavePlayer(*actor);
            },
            [&](const std::exception* error) {
                Log::Write(LogLevel::Error, Format("The leave of actor {0} could not be applied", actor), error);
            });
    } else if (e.Code == RoomEvent::JoinCode) {
        RunContained([&] { client->RefreshPlayers(_model); },
                     [&](const std::exception* error) {
                         Log::Write(LogLevel::Error,
                                    Format("The players could not be refreshed after the join of actor {0}", actor), error);
                     });
    }
}

}  // namespace cv
