#pragma once
// The room the client is in, as the client sees it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "service/connection/RoomTable.h"

namespace cv {

// A member of a room.
struct RoomMember {
    int32_t ActorNumber = 0;
    std::string NickName;
    bool IsLocal = false;
    RoomTable Properties;
};

// A room: its name, its members by actor number (in actor order) and its properties.
struct Room {
    std::string Name;
    std::map<int32_t, RoomMember> Members;
    RoomTable Properties;

    const RoomMember* Member(int32_t actorNumber) const {
        auto it = Members.find(actorNumber);
        return it == Members.end() ? nullptr : &it->second;
    }
};

// An event of the room: its code and its parameters. Custom events carry the sender's
// actor number under the key 254 and the content under 245; the join (255) and leave (254)
// events carry the member's actor number under 254.
struct RoomEvent {
    static constexpr uint8_t SenderKey = 254;
    static constexpr uint8_t ContentKey = 245;
    static constexpr uint8_t JoinCode = 255;
    static constexpr uint8_t LeaveCode = 254;
    static constexpr uint8_t PropertiesChangedCode = 253;

    uint8_t Code = 0;
    RoomTable Parameters;

    // The actor number under 254 when it is a 32-bit integer.
    std::optional<int32_t> Sender() const { return Parameters.TryGet<int32_t>(SenderKey); }
    // The content under 245 when it is a table.
    const RoomTable* Content() const { return Parameters.GetTable(ContentKey); }
};

}  // namespace cv
