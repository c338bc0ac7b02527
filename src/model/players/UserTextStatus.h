#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "service/records/TableRecords.h"

namespace cv {

class Model;
class Seat;

// The system statuses, used as the index into the system-status keys.
enum class SystemStatus : int32_t { Ready = 0, Pass = 1, AFK = 2 };

// The text status of one seat: the current status, the last status that was not the away
// status, and the lists of system, setup and the player's own statuses.
class UserTextStatus {
public:
    static constexpr const char* SystemStatusIdPrefix = "text_status_system_";
    static constexpr const char* SetStatusId = "text_status_set";
    static constexpr const char* SetCustomStatusId = "text_status_custom";
    static constexpr const char* ShowAllStatusId = "text_status_all";
    static constexpr int32_t AwayIdx = static_cast<int32_t>(SystemStatus::AFK);

    UserTextStatus(cv::Model* model, cv::Seat* seat);

    cv::Model* Model() const { return _model; }
    cv::Seat* Seat() const { return _seat; }
    const std::vector<std::string>& SystemStatuses() const { return _systemStatuses; }
    const std::vector<std::string>& SetupStatuses() const { return _setupStatuses; }
    const std::optional<std::vector<std::string>>& UserHistory() const { return _userHistory; }
    const std::shared_ptr<TextStatus>& Current() const { return _current; }
    // Set only by the set-text-status command and message.
    void SetCurrent(std::shared_ptr<TextStatus> status) { _current = std::move(status); }
    const std::shared_ptr<TextStatus>& PreviousStatus() const { return _previousStatus; }

    void Init(const std::shared_ptr<TextStatus>& currentStatus, std::optional<std::vector<std::string>> userHistory);
    bool HasStatus() const;
    std::vector<std::shared_ptr<TextStatus>> GetSystemStatuses() const;
    std::vector<std::shared_ptr<TextStatus>> GetSetupStatuses() const;
    // None without a history.
    std::optional<std::vector<std::shared_ptr<TextStatus>>> GetCustomStatuses() const;
    std::optional<std::string> GetSystemStatus(int32_t idx) const;
    std::optional<std::string> GetSetupStatus(int32_t idx) const;

    // Remembers a status that is not the away status, then runs the set-text-status command.
    void Set(const std::shared_ptr<TextStatus>& status);
    void SetSystem(SystemStatus systemStatus);
    void SetAfkStatus();
    // Restores the remembered status while the away status is shown.
    void SetLastStatus();
    void SetCustom(const std::string& text);
    void SetUserHistory(std::optional<std::vector<std::string>> history) { _userHistory = std::move(history); }
    void Dispose();

    static bool IsAway(const TextStatus* status);

private:
    cv::Model* _model;
    cv::Seat* _seat;
    std::vector<std::string> _systemStatuses;
    std::vector<std::string> _setupStatuses;
    std::optional<std::vector<std::string>> _userHistory;
    std::shared_ptr<TextStatus> _current;
    std::shared_ptr<TextStatus> _previousStatus;
};

}  // namespace cv

CV_ENUM_NAMES(cv::SystemStatus, Ready, Pass, AFK);
