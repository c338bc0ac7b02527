#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/ActionType.h"
#include "commands/party/StartGamePartyAction.h"
#include "model/events/EventProcessor.h"

namespace cv {

class IAction;
class Model;

// Starts the party over; the room's master decides. Any other client only asks the master
// (RestartGame, 39). The master opens a 3-second guard window against repeated requests and
// then restarts by the model's mode: a demo table is built again from the description the
// last build kept, a demo game is finished and started anew, any other table starts its party
// through the web API (the table is built from the answer).
class RestartGamePartyAction : public StartGamePartyAction {
public:
    // Runs the chained command once a status event shows the party finished, then leaves the
    // event bus.
    class GameStatusChangedProcessor : public EventProcessor,
                                       public std::enable_shared_from_this<GameStatusChangedProcessor> {
    public:
        explicit GameStatusChangedProcessor(std::shared_ptr<IAction> chainedAction)
            : _chainedAction(std::move(chainedAction)) {}
        bool Process(const std::shared_ptr<Event>& e) override;
        // Leaves the event bus without running the chained command.
        void Cancel();

    private:
        std::shared_ptr<IAction> _chainedAction;
    };

    RestartGamePartyAction(Model* model, int64_t tableId);
    ActionType Type() const override { return ActionType::RestartGame; }
    void Execute() override;

private:
    void RestartDemo();
    void RestartDemoGame();
};

}  // namespace cv
