/*
 * Fixes the spelling of the string keys as compile-time constants, in one group for members and
 * one for rooms; a changed value no longer matches entries stored under the old spelling.
 */
#pragma once
// The keys of room members' and rooms' properties.

namespace cv {

struct PlayerPropertiesCode {
    static constexpr const char* Id = "id";
    static constexpr const char* Seat = "seat";
    static constexpr const char* Avatar = "avatar";
    static constexpr const char* Platform = "platform";
    static constexpr const char* Color = "color";
    static constexpr const char* Master = "master";
    static constexpr const char* SteamId = "steam";
    static constexpr const char* Name = "name";
};

struct RoomPropertiesCode {
    static constexpr const char* SteamLobbyId = "lobbyId";
    static constexpr const char* ScoringMaster = "ScoringMasterID";
    static constexpr const char* RoomStateTimeStamp = "RoomStateUpdateTimeStamp";
};

}  // namespace cv
