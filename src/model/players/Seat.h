#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/records/CameraSettings.h"
#include "service/records/SeatColor.h"

namespace cv {

class Element;
class Model;
class Player;
class UserTextStatus;

// One place at the table: a colour, a position, at most one player, a hand of elements held
// apart from the table, camera presets and a text status.
class Seat : public std::enable_shared_from_this<Seat> {
public:
    static constexpr size_t PresetCount = 9;

    explicit Seat(cv::Model* model = nullptr);
    ~Seat();
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;

    cv::Model* Model() const { return _model; }
    void SetModel(cv::Model* model) { _model = model; }

    // User id of the seated player; none for a free seat. Every change drops the cached player.
    const std::optional<int32_t>& PlayerId() const { return _playerId; }
    void SetPlayerId(std::optional<int32_t> value);
    // The seated player, looked up by id among the model's players and then cached.
    std::shared_ptr<cv::Player> Player() const;
    bool HasPlayer() const;
    bool IsCurrentPlayerSeat() const;

    int32_t PositionNo() const { return _positionNo; }
    void SetPositionNo(int32_t value) { _positionNo = value; }
    SeatColor Color() const { return _color; }
    // Writes the colour itself (the model and the seat commands); `SetColor` is the user's
    // request that runs the colour-change command.
    void SetColorValue(SeatColor value) { _color = value; }
    int64_t TurnTimeTotal() const { return _turnTimeTotal; }
    void SetTurnTimeTotal(int64_t value) { _turnTimeTotal = value; }
    const std::shared_ptr<CameraSettings>& DefaultCamera() const { return _defaultCamera; }
    void SetDefaultCamera(std::shared_ptr<CameraSettings> value) { _defaultCamera = std::move(value); }
    // The last view the local player had at this place.
    std::shared_ptr<CameraSettings> LastCamera;
    const std::shared_ptr<cv::UserTextStatus>& UserTextStatus() const { return _userTextStatus; }

    // The 9 view presets of this place.
    CameraPresetArray& CameraPresets() { return _cameraPresets; }
    const CameraPresetArray& CameraPresets() const { return _cameraPresets; }
    // None resets to 9 empty slots; an array is copied entry by entry, up to the shorter length.
    void SetCameraPresets(const CameraPresetArray* presets);

    // A copy of the hand.
    std::vector<std::shared_ptr<Element>> Elements() const { return _elements; }
    int32_t HandSize() const { return static_cast<int32_t>(_elements.size()); }
    // The setup's AllowHand; true without model or setup.
    bool IsHandVisible() const;

    // Creates the seat's text status.
    void Init();
    // The current player takes the seat (true when it already has it).
    bool Join();
    // The seated player (or the host) leaves the seat (true for a free seat).
    bool Leave();
    bool SetColor(SeatColor newColor);
    void UpdateCameraSettings(const Vector3& position, float angle, float zoom, float rotation);
    void SaveLastCameraPreset(const Vector3& position, float angle, float zoom, float rotation);

    // Puts elements into the hand for everybody.
    bool AddElements(const std::vector<std::shared_ptr<Element>>* elements);
    bool IsAbleToTransfer() const;
    bool TransferToSeat(const std::shared_ptr<Seat>& target, const std::vector<std::shared_ptr<Element>>* elements);
    bool TransferToTable(const std::vector<std::shared_ptr<Element>>* elements);
    bool StartTransferToTable(const std::vector<std::shared_ptr<Element>>* elements);

    // Hand changes without events or messages; the calling command announces them.
    std::vector<std::shared_ptr<Element>> AddElementsInternal(const std::vector<std::shared_ptr<Element>>& elements);
    std::vector<std::shared_ptr<Element>> AddElementsInternal(const std::vector<int32_t>& ids);
    void RemoveElementsInternal(const std::vector<int32_t>& ids);
    void ClearElements() { _elements.clear(); }

    void Dispose();

private:
    bool InHand(const Element* element) const;
    // Logs the refusal of a transfer with foreign elements; true when all are in the hand.
    bool AllInHand(const std::vector<std::shared_ptr<Element>>& elements, const char* what) const;

    cv::Model* _model;
    mutable std::weak_ptr<cv::Player> _player;
    std::optional<int32_t> _playerId;
    std::vector<std::shared_ptr<Element>> _elements;
    CameraPresetArray _cameraPresets;
    int64_t _turnTimeTotal = 0;
    std::shared_ptr<cv::UserTextStatus> _userTextStatus;
    int32_t _positionNo = 0;
    std::shared_ptr<CameraSettings> _defaultCamera;
    SeatColor _color = SeatColor::Unknown;
};

}  // namespace cv
