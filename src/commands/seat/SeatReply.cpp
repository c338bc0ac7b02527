/*
 * Reads the web API's seat answer from a finished request and merges it into the model.
 */
#include "commands/seat/SeatReply.h"

#include "base/Format.h"
#include "base/Log.h"
#include "model/Model.h"
#include "service/json/JsonRecord.h"
#include "service/web/WebClientResult.h"

namespace cv {

CV_JSON_RECORD(SeatReply, Seats, Players)

std::shared_ptr<SeatReply> SeatReply::Read(IWebClient& client, std::string_view emptyWarning) {
    std::shared_ptr<SeatReply> reply;
    try {
        reply = client.Result<SeatReply>();
    } catch (const std::exception& error) {
        // Parsing errors stop here, so completion handlers need to deal only with a null reply.
        // The caller's warning text is included to show which request failed.
        Log::Error(Format("Unreadable seat reply ({0})", emptyWarning), error);
        return nullptr;
    }
    if (!reply) Log::Warn(emptyWarning);
    return reply;
}

void SeatReply::MergeInto(Model& model) const {
    model.MergePlayers(Players);
    model.InitializeSeats(Seats);
}

}  // namespace cv
