#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/players/GamePartyStatus.h"
#include "service/records/DateTime.h"
#include "service/records/TableRecords.h"

namespace cv {

class Model;

// The current party of a game: id, status, scores and the time of the last status change,
// with guarded entry points that start the party commands.
class GameParty {
public:
    GameParty(cv::Model* model, int32_t id, GamePartyStatus status, GamePartyScores scores,
              DateTime statusModificationTimeUtc);

    int32_t Id() const { return _id; }
    // On the phone client a waiting or paused party reads (and is stored) as Playing.
    GamePartyStatus Status();
    // The stored status, without the phone rule.
    GamePartyStatus StoredStatus() const { return _status; }
    void SetStatus(GamePartyStatus status) { _status = status; }
    // Null while the party has no scores.
    const GamePartyScores& Scores() const { return _scores; }
    void SetScores(GamePartyScores scores) { _scores = std::move(scores); }
    const DateTime& StatusModificationTimeUtc() const { return _statusModificationTimeUtc; }
    void SetStatusModificationTimeUtc(DateTime value) { _statusModificationTimeUtc = value; }

    bool Start();
    bool Resume() { return Start(); }
    bool Pause();
    bool Finish();
    bool ConfirmFinish(const std::vector<GamePartyScore>& scores);
    // Whether the status permits a reset; starts no command.
    bool Reset();
    void SyncScores();
    void Dispose();

private:
    bool Guard() const;

    cv::Model* _model;
    int32_t _id;
    GamePartyStatus _status;
    GamePartyScores _scores;
    DateTime _statusModificationTimeUtc;
};

}  // namespace cv
