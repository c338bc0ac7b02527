#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>


namespace cv {

class Model;

// Sends the party scores to the other players.
class SyncPlayersScoreAction {
public:
    explicit SyncPlayersScoreAction(Model* model);
    void Execute();

private:
    Model* _model;
};

}  // namespace cv
