#pragma once
// Asks the web API which of the current player's friends play at a table, for the finish
// screen. The ids go out in the reply's order with SetFriendsByTableSignal; an empty answer,
// a failed request or an unreadable reply sends nothing (the screen keeps what it shows).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/compose/Command.h"
#include "service/json/Json.h"

namespace cv {

class Injector;
class Model;
class SetFriendsByTableSignal;

class GetFriendsByTableCommand : public Command {
public:
    // The reply of "tables/{id}/friends".
    struct ApiResponse {
        std::vector<int32_t> Friends;
        CV_JSON_MEMBERS();
    };

    explicit GetFriendsByTableCommand(Injector& injector);
    void Execute(int64_t tableId);

private:
    Model* _domainModel;
    std::shared_ptr<SetFriendsByTableSignal> _setFriendsByTableSignal;
};

}  // namespace cv
