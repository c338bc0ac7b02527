/*
 * Lists the JSON members of the seat records; the table seat names its base, so the setup seat's
 * members are not repeated.
 */
#include "service/records/SeatRecords.h"

#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(GameSetupSeat, Position, Color, DefaultCamera, Elements)
CV_JSON_RECORD_DERIVED(GameTableSeat, GameSetupSeat, PlayerId, Cameras, CurrentTextStatus, HistoryTextStatuses,
                       TurnTimeTotal, ReadyCheckStatus)
CV_JSON_RECORD(SeatState, Position, Color, DefaultCamera, Elements)

}  // namespace cv
