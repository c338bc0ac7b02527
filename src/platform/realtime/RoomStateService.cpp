#include "platform/realtime/RoomStateService.h"

#include <array>

#include "base/Clock.h"
#include "base/Log.h"
#include "model/Model.h"
#include "platform/realtime/PhotonCloudClient.h"
#include "platform/realtime/PhotonConnection.h"
#include "platform/realtime/PropertiesCodes.h"
#include "service/connection/RoundTripTime.h"

namespace cv {

int64_t RoomStateService::_lastCachedStateTime = 0;

namespace {
constexpr std::array<uint8_t, 48> UpdatingCodes = {1,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20,
                                                   21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37,
                                                   38, 39, 40, 42, 43, 44, 51, 53, 55, 57, 58, 59, 61, 70, 80, 81};

// The room's stamp as an instant: none when the room has none; a value that is not a
// round-trip text is reported and read as none.
std::optional<int64_t> RoomStamp(const Room& room, bool& unreadable) {
    unreadable = false;
    const RoomValue* value = room.Properties.Find(RoomPropertiesCode::RoomStateTimeStamp);
    if (!value) return std::nullopt;
    const std::string* text = value->As<std::string>();
    auto instant = text ? RoundTripTime::Parse(*text) : std::nullopt;
    if (!instant) {
        unreadable = true;
        Log::Warn("The room's state stamp is unreadable: " + value->ToString());
    }
    return instant;
}
}  // namespace

RoomStateService::RoomStateService(Model* model, PhotonConnection* connection) : _connection(connection), _model(model) {}

bool RoomStateService::IsUpdateNeeded(uint8_t code) {
    for (uint8_t c : UpdatingCodes)
        if (c == code) return true;
    return false;
}

void RoomStateService::UpdateState(uint8_t code) {
    if (!_connection || !_connection->Client() || !IsUpdateNeeded(code) || !_model || !_model->CurrentPlayer()) return;
    const std::string text = RoundTripTime::FormatUtc(Clock::Instance()->UtcNowTicks());
    RoomTable properties{{RoomPropertiesCode::RoomStateTimeStamp, text}};
    PhotonCloudClient* client = _connection->Client();
    if (!client->InRoom()) return;
    client->SetRoomProperties(properties);
    _lastCachedStateTime = RoundTripTime::Parse(text).value_or(0);
}

void RoomStateService::SyncState(uint8_t code) {
    if (!_connection || !_connection->Client() || !IsUpdateNeeded(code)) return;
    PhotonCloudClient* client = _connection->Client();
    if (!client->InRoom()) return;
    bool unreadable = false;
    if (auto instant = RoomStamp(*client->CurrentRoom(), unreadable)) _lastCachedStateTime = *instant;
}

bool RoomStateService::IsStateChanged() {
    if (!_connection || !_connection->Client() || !_connection->Client()->InRoom()) return false;
    bool unreadable = false;
    auto instant = RoomStamp(*_connection->Client()->CurrentRoom(), unreadable);
    // A stamp that cannot be read cannot be compared: count the table as changed, so that
    // it is loaded anew rather than played on in a state that may be stale.
    if (unreadable) return true;
    if (!instant) return false;
    return *instant != _lastCachedStateTime;
}

}  // namespace cv
