/*
 * Holds the text status shown for one seat and the lists it can be chosen from. Changing a status
 * here does not touch the current one: the setters end in Set, which hands the status to
 * SetTextStatusAction, and the shown status changes only through SetCurrent or Init. Init must run
 * before the setup list or the user history has content.
 */
#include "model/players/UserTextStatus.h"

#include "commands/presence/SetTextStatusAction.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"

namespace cv {

UserTextStatus::UserTextStatus(cv::Model* model, cv::Seat* seat) : _model(model), _seat(seat) {
    // Keys count from 1 while indexes count from 0, so the AFK status at index 2 has the key
    // "text_status_system_3".
    for (int i = 0; i < 3; ++i) _systemStatuses.push_back(SystemStatusIdPrefix + std::to_string(i + 1));
}

// The type must be tested too, because index 2 can equally belong to a setup or user status.
bool UserTextStatus::IsAway(const TextStatus* status) {
    return status && status->Type == TextStatusType::System && status->Idx == AwayIdx;
}

void UserTextStatus::Init(const std::shared_ptr<TextStatus>& currentStatus,
                          std::optional<std::vector<std::string>> userHistory) {
    // An Unknown status is stored as null.
    _current = currentStatus && currentStatus->Type != TextStatusType::Unknown ? currentStatus : nullptr;
    _userHistory = std::move(userHistory);
    _setupStatuses.clear();
    if (_model && _model->Setup()) _setupStatuses = _model->Setup()->SetupStatuses;
}

bool UserTextStatus::HasStatus() const { return _current && _current->Type != TextStatusType::Unknown; }

std::vector<std::shared_ptr<TextStatus>> UserTextStatus::GetSystemStatuses() const {
    std::vector<std::shared_ptr<TextStatus>> result;
    for (size_t i = 0; i < _systemStatuses.size(); ++i)
        result.push_back(std::make_shared<TextStatus>(TextStatusType::System, static_cast<int32_t>(i), _systemStatuses[i]));
    return result;
}

std::vector<std::shared_ptr<TextStatus>> UserTextStatus::GetSetupStatuses() const {
    std::vector<std::shared_ptr<TextStatus>> result;
    for (size_t i = 0; i < _setupStatuses.size(); ++i)
        result.push_back(std::make_shared<TextStatus>(TextStatusType::Setup, static_cast<int32_t>(i), _setupStatuses[i]));
    return result;
}

std::optional<std::vector<std::shared_ptr<TextStatus>>> UserTextStatus::GetCustomStatuses() const {
    if (!_userHistory) return std::nullopt;
    std::vector<std::shared_ptr<TextStatus>> result;
    for (size_t i = 0; i < _userHistory->size(); ++i) {
        const auto& text = (*_userHistory)[i];
        // Blank entries are skipped without renumbering: a history of "a", "", "b" yields indexes
        // 0 and 2, which still point into the history.
        if (text.empty()) continue;
        result.push_back(std::make_shared<TextStatus>(TextStatusType::User, static_cast<int32_t>(i), text));
    }
    return result;
}

// A negative index asks for the current status; a custom one has index -1 itself and so gives
// none.
std::optional<std::string> UserTextStatus::GetSystemStatus(int32_t idx) const {
    if (idx < 0) {
        if (!_current || _current->Idx < 0) return std::nullopt;
        idx = _current->Idx;
    }
    return SystemStatusIdPrefix + std::to_string(idx + 1);
}

std::optional<std::string> UserTextStatus::GetSetupStatus(int32_t idx) const {
    if (idx < 0) {
        if (!_current) return std::nullopt;
        idx = _current->Idx;
    }
    // The copied list only tells whether there is anything to look up; the text comes from the
    // model's present setup, so the index is checked against that list.
    if (_setupStatuses.empty() || !_model || !_model->Setup()) return std::nullopt;
    const auto& list = _model->Setup()->SetupStatuses;
    if (idx < 0 || static_cast<size_t>(idx) >= list.size()) return std::nullopt;
    return list[static_cast<size_t>(idx)];
}

void UserTextStatus::Set(const std::shared_ptr<TextStatus>& status) {
    // Null and the away status are not remembered, so going away keeps the status that
    // SetLastStatus brings back.
    if (status && !IsAway(status.get())) _previousStatus = status;
    if (!_seat) return;  // disposed with its seat
    // shared_from_this needs the seat to be owned by a shared_ptr already.
    SetTextStatusAction(_seat->shared_from_this(), status).Execute();
}

void UserTextStatus::SetSystem(SystemStatus systemStatus) {
    std::shared_ptr<TextStatus> match;
    for (const auto& status : GetSystemStatuses())
        if (status->Idx == static_cast<int32_t>(systemStatus)) match = status;
    Set(match);
}

void UserTextStatus::SetAfkStatus() { SetSystem(SystemStatus::AFK); }

void UserTextStatus::SetLastStatus() {
    if (IsAway(_current.get())) Set(_previousStatus);
}

void UserTextStatus::SetCustom(const std::string& text) {
    // Typed text has no place in a list, hence the index -1.
    Set(std::make_shared<TextStatus>(TextStatusType::User, -1, text));
}

void UserTextStatus::Dispose() {
    _model = nullptr;
    _seat = nullptr;
}

}  // namespace cv
