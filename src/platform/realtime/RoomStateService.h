#pragma once
#include <cstdint>

namespace cv {

class Model;
class PhotonConnection;

// The room's state time stamp: every client that sends a state-changing room message writes
// the current UTC time into the room property "RoomStateUpdateTimeStamp"; every client that
// handles such a message copies the stamp the room holds; after a re-join the client
// compares the room's stamp with its last copy to tell whether the table changed meanwhile.
class RoomStateService {
public:
    static constexpr const char* FMT = "O";

    RoomStateService(Model* model, PhotonConnection* connection);

    // Whether messages of this code change the table's state.
    static bool IsUpdateNeeded(uint8_t notificationCode);
    // After a raised message: stamps the room with now.
    void UpdateState(uint8_t notificationCode);
    // Before a received message is handled: copies the room's stamp.
    void SyncState(uint8_t notificationCode);
    // Whether the room's stamp differs from the last one this process wrote or copied.
    bool IsStateChanged();

    // The instant (UTC ticks) of the last stamp written or copied; process-wide, 0 before
    // the first.
    static int64_t LastCachedStateTime() { return _lastCachedStateTime; }
    static void ResetForTests() { _lastCachedStateTime = 0; }

private:
    PhotonConnection* _connection;
    Model* _model;
    static int64_t _lastCachedStateTime;
};

}  // namespace cv
