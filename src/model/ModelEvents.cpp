/*
 * Builds events whose constructors need calls into Seat or Model, write a log line or assemble
 * their payload from parts: the pointer is checked, stored in the base, then read back through
 * Args().
 */
#include "model/ModelEvents.h"

#include "base/Log.h"
#include "model/Player.h"
#include "model/Seat.h"

namespace cv {

Model::Events::TextStatusSetEvent::TextStatusSetEvent(std::shared_ptr<Seat> args)
    : EventOf(NotNull(std::move(args), "seat")) {
    // The parameter was moved from in the initialiser list and is empty by now, so the seat has to
    // be read through Args().
    SetInitiatedBy(Args()->Player());
}

Model::Events::SetAfkStatusEvent::SetAfkStatusEvent(std::shared_ptr<Seat> args)
    : EventOf(NotNull(std::move(args), "seat")) {
    SetInitiatedBy(Args()->Player());
}

Model::Events::UpdateTurnbasedEvent::UpdateTurnbasedEvent(std::shared_ptr<Seat> args)
    : EventOf(NotNull(std::move(args), "seat")) {
    SetInitiatedBy(Args()->Player());
}

Model::Events::TableSettingsSetEvent::TableSettingsSetEvent(Model* args) : EventOf(NotNull(args, "model")) {
    SetInitiatedBy(Args()->CurrentPlayer());
}

Model::Events::SuggestedServerAquiredEvent::SuggestedServerAquiredEvent(Model* args, std::shared_ptr<Player> initiatedBy)
    : EventOf(NotNull(args, "model"), std::move(initiatedBy)) {
    Log::Debug("SuggestedServerAquiredEvent");
}

Model::Events::SystemNotificationEvent::SystemNotificationEvent(SystemNotificationCode code, std::vector<std::any> values)
    : EventOf(SystemNotificationData(code, std::move(values))) {}

}  // namespace cv
