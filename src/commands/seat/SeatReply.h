#pragma once
// The web API's answer to every seat change (join, leave, colour, add, remove, shuffle): the
// table's whole seat list and its players after the change. The model takes it in one
// order: players first, so that the seats find the players they name, then the seats.
#include <memory>
#include <string_view>
#include <vector>

#include "service/json/Json.h"
#include "service/records/SeatRecords.h"
#include "service/records/TablePlayer.h"

namespace cv {

class IWebClient;
class Model;

struct SeatReply {
    std::vector<GameTableSeat> Seats;
    std::vector<TablePlayer> Players;
    CV_JSON_MEMBERS();

    // The completed request's reply, or null: an empty reply is logged as the warning
    // `emptyWarning`, an unreadable one as an error; either way the caller changes nothing.
    static std::shared_ptr<SeatReply> Read(IWebClient& client, std::string_view emptyWarning);
    // `Model.MergePlayers`, then `Model.InitializeSeats`.
    void MergeInto(Model& model) const;
};

}  // namespace cv
