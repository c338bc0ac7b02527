/*
 * Keeps one seat's occupant, hand and camera presets, and turns user requests into commands.
 * Request methods such as Join, AddElements and TransferToTable check their preconditions, then
 * execute an action object built on shared_from_this, so the seat must already be owned by a
 * shared_ptr. The Internal methods change the hand directly and keep each element's state in step
 * with this seat's position number. The occupant is stored as an id and resolved through the model
 * on demand, so the model pointer has to be set for a lookup to succeed.
 */
#include "model/players/Seat.h"

#include <algorithm>

#include "commands/container/AddElementsToSeatAction.h"
#include "commands/seat/ChangeSeatColorAction.h"
#include "commands/container/ElementSeatTransferAction.h"
#include "commands/container/ElementsStartTransferToTableAction.h"
#include "commands/container/ElementsTransferToTableAction.h"
#include "commands/seat/JoinSeatAction.h"
#include "commands/seat/LeaveSeatAction.h"
#include "commands/seat/SaveSeatCameraSettingsAction.h"
#include "model/Config.h"
#include "model/elements/Element.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/UserTextStatus.h"
#include "service/records/ManifestInfo.h"

namespace cv {

Seat::Seat(cv::Model* model) : _model(model), _cameraPresets(PresetCount) {}

Seat::~Seat() = default;

void Seat::SetPlayerId(std::optional<int32_t> value) {
    _playerId = value;
    _player.reset();
}

// A hit in the weak cache skips the search, and the cache does not keep the player alive. A failed
// search stores nothing, so a player who enters the model's list later is found by the next call.
std::shared_ptr<cv::Player> Seat::Player() const {
    if (auto cached = _player.lock()) return cached;
    if (!_playerId || !_model) return nullptr;
    for (const auto& player : _model->Players())
        if (player->Id() == *_playerId) {
            _player = player;
            return player;
        }
    return nullptr;
}

// An id alone is not enough: the seat counts as occupied only once that id resolves to a player.
bool Seat::HasPlayer() const { return _playerId && Player(); }

bool Seat::IsCurrentPlayerSeat() const {
    if (!HasPlayer() || !_model) return false;
    auto current = _model->CurrentPlayer();
    return current && *_playerId == current->Id();
}

void Seat::SetCameraPresets(const CameraPresetArray* presets) {
    if (!presets) {
        _cameraPresets.assign(PresetCount, nullptr);
        return;
    }
    // An array emptied through the mutable accessor would otherwise make n zero and nothing would
    // be copied. With 3 incoming presets and 9 slots, slots 0 to 2 are overwritten and 3 to 8 keep
    // their content.
    if (_cameraPresets.empty()) _cameraPresets.assign(PresetCount, nullptr);
    size_t n = std::min(presets->size(), _cameraPresets.size());
    for (size_t i = 0; i < n; ++i) _cameraPresets[i] = (*presets)[i];
}

bool Seat::IsHandVisible() const {
    if (!_model || !_model->Setup()) return true;
    return _model->Setup()->AllowHand;
}

// The text status gets a raw pointer to this seat, so it must not use it beyond the seat's life.
// Until this call UserTextStatus() returns null.
void Seat::Init() { _userTextStatus = std::make_shared<cv::UserTextStatus>(_model, this); }

bool Seat::Join() {
    auto current = _model ? _model->CurrentPlayer() : nullptr;
    if (_playerId && current && *_playerId == current->Id()) return true;
    // This tests the raw id, not HasPlayer, so a seat whose player cannot be resolved still
    // refuses a newcomer.
    if (_playerId || !_model) return false;
    JoinSeatAction(shared_from_this()).Execute();
    return true;
}

bool Seat::Leave() {
    if (!_playerId) return true;
    if (!_model) return false;
    auto current = _model->CurrentPlayer();
    // A host may free any seat, another player only their own. True afterwards means that the
    // command was executed.
    if (!current || (!current->Host() && *_playerId != current->Id())) return false;
    LeaveSeatAction(false, shared_from_this(), false).Execute();
    return true;
}

bool Seat::SetColor(SeatColor newColor) {
    ChangeSeatColorAction(shared_from_this(), newColor).Execute();
    return true;
}

void Seat::UpdateCameraSettings(const Vector3& position, float angle, float zoom, float rotation) {
    // Outside Setup mode the request is dropped silently.
    if (!_model || _model->Mode() != ModelMode::Setup) return;
    SaveSeatCameraSettingsAction(shared_from_this(), std::make_shared<CameraSettings>(position, angle, zoom, rotation))
        .Execute();
}

void Seat::SaveLastCameraPreset(const Vector3& position, float angle, float zoom, float rotation) {
    LastCamera = std::make_shared<CameraSettings>(position, angle, zoom, rotation);
}

// Compares object identity, so a different object with the same id does not count as being in the
// hand.
bool Seat::InHand(const Element* element) const {
    return std::any_of(_elements.begin(), _elements.end(), [&](const auto& e) { return e.get() == element; });
}

bool Seat::AddElements(const std::vector<std::shared_ptr<Element>>* elements) {
    if (!elements || !_model) return false;
    if (elements->empty()) {
        Log::Warn("Nothing to add. Probably attempt to add already existing elements to {0} seat", _color);
        return false;
    }
    std::vector<std::shared_ptr<Element>> remaining;
    // Null entries and elements already held are dropped here: asking for A and B while A is in
    // the hand sends only B.
    for (const auto& element : *elements)
        if (element && !InHand(element.get())) remaining.push_back(element);
    if (remaining.empty()) return false;
    AddElementsToSeatAction(shared_from_this(), remaining).Execute();
    return true;
}

bool Seat::IsAbleToTransfer() const {
    const auto& config = Config::Instance();
    // Local play on mobile is decided before the model is looked at, so neither mode nor party
    // status matters there.
    if (config.IsMobile() && config.PlayMode() != PlayMode::Online) return true;
    if (!_model) return false;
    switch (_model->Mode()) {
        case ModelMode::Setup:
            return true;
        case ModelMode::Game:
        case ModelMode::Demo:
        // In these modes a transfer needs a current party that is being played or has finished.
        case ModelMode::DemoGame: {
            auto game = _model->CurrentGame();
            auto party = game ? game->CurrentParty() : nullptr;
            if (!party) return false;
            auto status = party->Status();
            return status == GamePartyStatus::Playing || status == GamePartyStatus::Finished;
        }
        default:
            return false;
    }
}

// One null or foreign entry fails the whole list, so a transfer is never carried out in part. The
// loop only gathers names for the log; the verdict comes from all_of, which is true for an empty
// list, and that is why callers reject empty lists first.
bool Seat::AllInHand(const std::vector<std::shared_ptr<Element>>& elements, const char* what) const {
    std::string foreign;
    for (const auto& element : elements) {
        if (element && InHand(element.get())) continue;
        if (!foreign.empty()) foreign += ",";
        if (element && element->Manifest()) foreign += element->Manifest()->ElementName;
    }
    bool all = std::all_of(elements.begin(), elements.end(), [&](const auto& e) { return e && InHand(e.get()); });
    if (!all) Log::Error("Elements '{0}' are not in the hand of seat '{1}'. {2} aborted.", foreign, _color, what);
    return all;
}

bool Seat::TransferToSeat(const std::shared_ptr<Seat>& target, const std::vector<std::shared_ptr<Element>>* elements) {
    if (!elements || !_model || !IsAbleToTransfer() || !target) return false;
    if (elements->empty()) {
        Log::Error("Nothing to transfer. Abort TransferToSeat.");
        return false;
    }
    if (!AllInHand(*elements, "Transfer to seat")) return false;
    ElementSeatTransferAction(shared_from_this(), target, *elements).Execute();
    return true;
}

bool Seat::TransferToTable(const std::vector<std::shared_ptr<Element>>* elements) {
    if (!elements || !_model || !IsAbleToTransfer() || elements->empty()) return false;
    if (!AllInHand(*elements, "Transfer to table")) return false;
    ElementsTransferToTableAction(shared_from_this(), *elements).Execute();
    return true;
}

bool Seat::StartTransferToTable(const std::vector<std::shared_ptr<Element>>* elements) {
    if (!elements || !_model || !IsAbleToTransfer() || elements->empty()) return false;
    if (!AllInHand(*elements, "Start of the transfer to table")) return false;
    ElementsStartTransferToTableAction(shared_from_this(), *elements).Execute();
    return true;
}

// Returns just the elements that really entered the hand, so the caller can announce those and no
// others.
std::vector<std::shared_ptr<Element>> Seat::AddElementsInternal(const std::vector<std::shared_ptr<Element>>& elements) {
    std::vector<std::shared_ptr<Element>> added;
    if (elements.empty() || !_model || !_model->HasElements()) return added;
    for (const auto& element : elements) {
        // The hand grows during the loop, so a list holding A twice adds it once. Elements
        // belonging to another model are skipped.
        if (!element || InHand(element.get()) || element->Model() != _model) continue;
        _elements.push_back(element);
        if (auto state = element->State()) state->SetSeat(_positionNo);
        added.push_back(element);
        Log::Debug("<color=yellow>Add element '{0}' seat '{1}'</color>", element->Id(), _color);
    }
    return added;
}

// Resolves the ids through the model, then leaves the remaining checks and the state update to the
// overload above.
std::vector<std::shared_ptr<Element>> Seat::AddElementsInternal(const std::vector<int32_t>& ids) {
    if (!_model || ids.empty()) return {};
    std::vector<std::shared_ptr<Element>> found;
    for (const auto& element : _model->ElementsWithIds(ids))
        if (!InHand(element.get())) found.push_back(element);
    return AddElementsInternal(found);
}

void Seat::RemoveElementsInternal(const std::vector<int32_t>& ids) {
    if (_elements.empty() || ids.empty()) return;
    // Runs from the back because erasing shifts later entries down: with 3 elements i takes 2, 1,
    // 0 and no entry is skipped.
    for (size_t i = _elements.size(); i-- > 0;) {
        // This copy keeps the element alive after the erase, as its state is still needed below.
        auto element = _elements[i];
        if (!element || std::find(ids.begin(), ids.end(), element->Id()) == ids.end()) continue;
        _elements.erase(_elements.begin() + static_cast<std::ptrdiff_t>(i));
        auto state = element->State();
        // The seat mark is cleared only while it still names this position; if a transfer has
        // already written another seat's number, that number stays.
        if (state && state->Seat() == _positionNo) state->SetSeat(std::nullopt);
    }
}

// The hand is emptied without touching the seat marks in the elements' states. After this the
// request methods that need a model refuse.
void Seat::Dispose() {
    if (_userTextStatus) _userTextStatus->Dispose();
    _model = nullptr;
    SetPlayerId(std::nullopt);
    _elements.clear();
}

}  // namespace cv
