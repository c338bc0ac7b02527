#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/players/GamePartyStatus.h"
#include "service/records/DateTime.h"
#include "service/records/TableRecords.h"

namespace cv {

class GameParty;
class Model;

// The game of the table: its rule books and its current party.
class Game {
public:
    Game(cv::Model* model, std::shared_ptr<GameRulesInfo> rules, std::optional<int32_t> gamePartyId,
         GamePartyStatus gamePartyStatus, DateTime statusModificationTimeUtc, GamePartyScores scores);
    ~Game();

    cv::Model* Model() const { return _model; }
    const std::shared_ptr<GameRulesInfo>& Rules() const { return _rules; }
    const std::shared_ptr<GameParty>& CurrentParty() const { return _currentParty; }

    // Replaces the current party (none without a party id).
    void InitializeParty(std::optional<int32_t> gamePartyId, GamePartyStatus gamePartyStatus,
                         DateTime statusModificationTimeUtc, GamePartyScores scores);
    // Runs the start-party command for the table; false without a table id.
    bool Start();
    void DisposeParty();
    void Dispose();

private:
    cv::Model* _model;
    std::shared_ptr<GameRulesInfo> _rules;
    std::shared_ptr<GameParty> _currentParty;
};

}  // namespace cv
