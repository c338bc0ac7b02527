#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/IAction.h"

namespace cv {

class IWebClient;
class Model;
class Seat;

// The base of the seat-list commands (add, remove, shuffle seats, shuffle players): at a
// table the web API makes the change, and its reply (the table's seats and players) is
// merged and announced with the seats-refreshed message. Each derived command fixes its kind
// and its request.
class SeatActionBase : public IAction {
public:
    // Fails with an argument error naming "seat" for a null seat; the model is the seat's.
    SeatActionBase(std::shared_ptr<Seat> seat, ActionType type);
    ActionType Type() const override { return _type; }

protected:
    // The request step: starts the request with the completion and error handlers; nothing
    // without a model or a table id.
    void Execute(const std::shared_ptr<IWebClient>& client);

    std::shared_ptr<Seat> _seat;
    Model* _model;

private:
    static void OnComplete(IWebClient& client, Model* model, int32_t position);

    ActionType _type;
};

}  // namespace cv
