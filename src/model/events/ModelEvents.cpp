/*
 * Defines the event members that ask a seat or a model for a player, write to the log or pack a
 * notice's code and values into one argument.
 */
#include "model/events/ModelEvents.h"

#include "base/Log.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

std::shared_ptr<Player> Model::Events::PlayerOf(const Seat& seat) { return seat.Player(); }

Model::Events::TableSettingsSetEvent::TableSettingsSetEvent(Model* args) : ModelEvent(args) {
    // The base has refused a null model by now, so Args can be followed.
    SetInitiatedBy(Args()->CurrentPlayer());
}

Model::Events::SuggestedServerAquiredEvent::SuggestedServerAquiredEvent(Model* args, std::shared_ptr<Player> initiatedBy)
    : ModelEvent(args, std::move(initiatedBy)) {
    Log::Debug("SuggestedServerAquiredEvent");
}

Model::Events::SystemNotificationEvent::SystemNotificationEvent(SystemNotificationCode code, std::vector<std::any> values)
    : ModelEvent(SystemNotificationData(code, std::move(values))) {}

}  // namespace cv
