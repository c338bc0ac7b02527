#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/ClientPlatformType.h"
#include "model/players/Cursor.h"
#include "model/players/PlayerStatus.h"
#include "service/records/CameraSettings.h"
#include "service/records/SeatColor.h"

namespace cv {

class IAction;
class Model;
class Seat;
enum class ActionType : int32_t;

// One participant of the table as the local model knows it: the user of this device (the
// model's current player) and every other user who sits at the table or is in the room.
class Player : public std::enable_shared_from_this<Player> {
public:
    static constexpr size_t PresetCount = 9;

    explicit Player(cv::Model* model);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    cv::Model* Model() const { return _model; }
    bool IsMaster() const { return _isMaster; }
    void SetIsMaster(bool value) { _isMaster = value; }
    int32_t Id() const { return _id; }
    void SetId(int32_t value) { _id = value; }
    const std::string& DisplayName() const { return _displayName; }
    void SetDisplayName(std::string value) { _displayName = std::move(value); }
    const std::string& AvatarUri() const { return _avatarUri; }
    void SetAvatarUri(std::string value) { _avatarUri = std::move(value); }
    ClientPlatformType Platform() const { return _platform; }
    void SetPlatform(ClientPlatformType value) { _platform = value; }
    PlayerStatus Status() const { return _status; }
    void SetStatus(PlayerStatus value) { _status = value; }
    cv::AfkStatus AfkStatus() const { return _afkStatus; }
    void SetAfkStatus(cv::AfkStatus value) { _afkStatus = value; }
    int64_t SteamId() const { return _steamId; }
    void SetSteamId(int64_t value) { _steamId = value; }
    cv::Cursor& Cursor() { return _cursor; }
    const cv::Cursor& Cursor() const { return _cursor; }
    // Free annotations kept per player by other components.
    std::map<std::string, std::any>& Tags() { return _tags; }
    // The seat the player sits on; set by the model.
    std::shared_ptr<cv::Seat> Seat() const { return _seat.lock(); }
    void SetSeat(const std::shared_ptr<cv::Seat>& seat) { _seat = seat; }
    int32_t NetworkId() const { return _networkId; }
    void SetNetworkId(int32_t value) { _networkId = value; }

    // The colour of its seat; Unknown without a seat.
    SeatColor Color() const;
    // The table's host: a positive id equal to the model's host user id.
    bool Host() const;
    bool IsOnline() const { return _status == PlayerStatus::Online; }
    // The seat's presets while seated, otherwise the player's own 9 slots. The handle shares
    // ownership of their holder, so it stays valid when the seat is removed meanwhile.
    std::shared_ptr<CameraPresetArray> CameraPresets();
    // Copies entries into the player's own slots, up to the shorter length.
    void SetCameraPresets(const CameraPresetArray& presets);

    // May this player act on the table.
    bool AbleInteractWithScene() const;
    // May it take this seat.
    bool AbleJoinSeat(const cv::Seat* seat) const;
    // The entries of the in-game main menu.
    std::vector<std::shared_ptr<IAction>> GetMainActions();
    // The entries of a seat's menu.
    std::vector<std::shared_ptr<IAction>> GetSeatActions(const std::shared_ptr<cv::Seat>& target);
    // AddFriend and RemoveFriend give their command for the user; other kinds give none.
    std::shared_ptr<IAction> GetFriendAction(ActionType type, int64_t userId) const;

    void PromoteToHost();
    void QuitApp();
    void SetAfk(cv::AfkStatus status);
    void SaveCameraPreset(int32_t presetIndex, const Vector3& position, float angle, float zoom, float rotation,
                          bool notify);
    void ResetCameraPresetsLocal();
    bool SendChatMessage(const std::string& text);
    void AcceptHost() {}
    void DeclineHost() {}
    void Leave() {}

    // "{Id}-{NetworkId}"
    std::string UniqueId() const;
    // "{DisplayName}({Id})"
    std::string ToString() const;
    void Dispose();

private:
    std::shared_ptr<Player> Self();
    bool MayManageParty() const;

    cv::Model* _model;
    CameraPresetArray _cameraPresets;
    bool _isMaster = false;
    int32_t _id = -1;
    std::string _displayName;
    std::string _avatarUri;
    ClientPlatformType _platform = ClientPlatformType::Undefined;
    PlayerStatus _status = PlayerStatus::Offline;
    cv::AfkStatus _afkStatus = cv::AfkStatus::Here;
    int64_t _steamId = 0;
    cv::Cursor _cursor;
    std::map<std::string, std::any> _tags;
    std::weak_ptr<cv::Seat> _seat;
    int32_t _networkId = -1;
};

}  // namespace cv
