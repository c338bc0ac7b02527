#include "service/GameConnectionEvents.h"

#include "model/Errors.h"

namespace cv {

namespace {
// Stands in for the model's own event class until the model's event catalogue provides it.
class StateChangedEvent : public EventOf<std::shared_ptr<GameConnection>> {
public:
    explicit StateChangedEvent(std::shared_ptr<GameConnection> connection) : EventOf(std::move(connection)) {
        if (!Args()) throw ArgumentNullException("game");
    }
    std::string_view Name() const override { return "GameConnection.State.Changed"; }
};
}  // namespace

std::shared_ptr<Event> MakeStateChangedEvent(std::shared_ptr<GameConnection> connection) {
    return std::make_shared<StateChangedEvent>(std::move(connection));
}

}  // namespace cv
