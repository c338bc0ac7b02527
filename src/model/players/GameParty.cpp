/*
 * Checks the party's status before running the command that matches a request. Start, Pause,
 * Finish and ConfirmFinish return false when refused and true once the command was executed; none
 * of them sets the new status here. They read the status through Status(), which can itself change
 * the stored value on the phone client.
 */
#include "model/players/GameParty.h"

#include "commands/party/ConfirmFinishGamePartyAction.h"
#include "commands/party/FinishGamePartyAction.h"
#include "commands/party/PauseGamePartyAction.h"
#include "commands/party/StartGamePartyAction.h"
#include "commands/party/SyncPlayersScoreAction.h"
#include "model/Config.h"
#include "model/Model.h"

namespace cv {

GameParty::GameParty(cv::Model* model, int32_t id, GamePartyStatus status, GamePartyScores scores,
                     DateTime statusModificationTimeUtc)
    : _model(model),
      _id(id),
      _status(status),
      _scores(std::move(scores)),
      _statusModificationTimeUtc(statusModificationTimeUtc) {}

GamePartyStatus GameParty::Status() {
    // The phone client plays a waiting or paused party as a running one, and keeps it so.
    if (Config::Instance().IsMobile() && (_status == GamePartyStatus::Awaiting || _status == GamePartyStatus::Frozen))
        _status = GamePartyStatus::Playing;
    return _status;
}

// Fails after Dispose, which clears the model, and while the model has no content id to give the
// commands.
bool GameParty::Guard() const { return _model && _model->ContentId(); }

bool GameParty::Start() {
    if (!Guard()) return false;
    auto status = Status();
    // ReadyCheck, Playing, Finished and Archived are refused. Resume comes through here as well,
    // so on the phone client a Frozen party reads as Playing and returns false.
    if (status != GamePartyStatus::Unknown && status != GamePartyStatus::Awaiting && status != GamePartyStatus::Frozen &&
        status != GamePartyStatus::Scoring)
        return false;
    StartGamePartyAction(_model, *_model->ContentId()).Execute();
    return true;
}

bool GameParty::Pause() {
    if (!Guard() || Status() != GamePartyStatus::Playing) return false;
    PauseGamePartyAction(_model, *_model->ContentId()).Execute();
    return true;
}

bool GameParty::Finish() {
    if (!Guard()) return false;
    auto status = Status();
    if (status != GamePartyStatus::Playing && status != GamePartyStatus::Frozen) return false;
    FinishGamePartyAction(_model, *_model->ContentId()).Execute();
    return true;
}

bool GameParty::ConfirmFinish(const std::vector<GamePartyScore>& scores) {
    if (!Guard()) return false;
    auto status = Status();
    // Accepts Scoring on top of the two states Finish accepts, so scores can be confirmed with or
    // without a finish request before.
    if (status != GamePartyStatus::Playing && status != GamePartyStatus::Frozen && status != GamePartyStatus::Scoring)
        return false;
    ConfirmFinishGamePartyAction(_model, *_model->ContentId(), scores).Execute();
    return true;
}

bool GameParty::Reset() {
    if (!Guard()) return false;
    switch (Status()) {
        case GamePartyStatus::Unknown:
        case GamePartyStatus::Awaiting:
        case GamePartyStatus::Playing:
        case GamePartyStatus::Frozen:
        case GamePartyStatus::Scoring:
        case GamePartyStatus::Finished:
            return true;
        // Among the named states this leaves ReadyCheck and Archived.
        default:
            return false;
    }
}

void GameParty::SyncScores() { SyncPlayersScoreAction(_model).Execute(); }

void GameParty::Dispose() {
    // A null model makes Guard fail, which turns the guarded commands off for those who still hold
    // the party. Scores and modification time stay readable.
    _model = nullptr;
    _id = 0;
    _status = GamePartyStatus::Unknown;
}

}  // namespace cv
