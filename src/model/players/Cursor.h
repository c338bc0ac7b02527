#pragma once
#include <cstdint>

#include "service/records/Vector3.h"

namespace cv {

class Player;

// A player's pointer on the table as the others see it.
class Cursor {
public:
    explicit Cursor(Player* player) : _player(player) {}

    Player* Owner() const { return _player; }
    const Vector3& Position() const { return _position; }
    const Vector3& Rotation() const { return _rotation; }
    void SetPosition(const Vector3& value) { _position = value; }
    void SetRotation(const Vector3& value) { _rotation = value; }

    // Sends the move when at least 101 ms passed since the last sent move; moves in between
    // are dropped.
    void Move(const Vector3& position, const Vector3& rotation);

    static constexpr int32_t MinSendIntervalMs = 101;

private:
    Player* _player;
    Vector3 _position;
    Vector3 _rotation;
    int32_t _lastSent = 0;
};

}  // namespace cv
