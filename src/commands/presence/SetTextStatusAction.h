#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"
#include "service/json/Json.h"
#include "service/records/TableRecords.h"

namespace cv {

class IWebClient;
class Seat;

// Sets the seat's text status for everybody: shown here, sent to the others, then stored
// through the web API, whose reply carries the user's history of own texts.
class SetTextStatusAction : public IAction {
public:
    // The store's reply.
    struct ApiResponse {
        std::optional<std::vector<std::string>> HistoryTextStatuses;
        CV_JSON_MEMBERS();
    };

    // A null status clears the seat's status (type Unknown, index -1, no text).
    SetTextStatusAction(std::shared_ptr<Seat> seat, std::shared_ptr<TextStatus> status);
    ActionType Type() const override { return ActionType::SetTextStatus; }
    // Does nothing without a table id, or on the phone in hot-seat and solo play.
    void Execute() override;

private:
    static void OnComplete(IWebClient& client, const std::shared_ptr<Seat>& seat, TextStatusType type);

    std::shared_ptr<Seat> _seat;
    std::shared_ptr<TextStatus> _status;
};

}  // namespace cv
