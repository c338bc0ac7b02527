/*
 * Holds the rules and the current party of a table and replaces that party as a whole.
 * Construction and later party changes both go through InitializeParty, while Start hands the work
 * to a command.
 */
#include "model/players/Game.h"

#include "commands/party/StartGamePartyAction.h"
#include "model/players/GameParty.h"
#include "base/Log.h"
#include "model/Model.h"

namespace cv {

Game::Game(cv::Model* model, std::shared_ptr<GameRulesInfo> rules, std::optional<int32_t> gamePartyId,
           GamePartyStatus gamePartyStatus, DateTime statusModificationTimeUtc, GamePartyScores scores)
    : _model(model), _rules(std::move(rules)) {
    InitializeParty(gamePartyId, gamePartyStatus, statusModificationTimeUtc, std::move(scores));
}

Game::~Game() = default;

void Game::InitializeParty(std::optional<int32_t> gamePartyId, GamePartyStatus gamePartyStatus,
                           DateTime statusModificationTimeUtc, GamePartyScores scores) {
    // The old party goes first, even when no id follows, so a call without an id just clears it.
    DisposeParty();
    Log::Debug("InitializeParty: partyId {0}, gamePartyStatus {1}", gamePartyId, gamePartyStatus);
    if (gamePartyId)
        _currentParty = std::make_shared<GameParty>(_model, *gamePartyId, gamePartyStatus, std::move(scores),
                                                    statusModificationTimeUtc);
}

bool Game::Start() {
    if (!_model || !_model->ContentId()) return false;
    StartGamePartyAction(_model, *_model->ContentId()).Execute();
    return true;
}

void Game::DisposeParty() {
    // Other holders of the shared pointer may keep the party alive; disposing it first makes it
    // refuse commands for them too.
    if (_currentParty) _currentParty->Dispose();
    _currentParty = nullptr;
}

void Game::Dispose() {
    _model = nullptr;
    _rules = nullptr;
    DisposeParty();
}

}  // namespace cv
