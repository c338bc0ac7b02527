#pragma once

namespace cv {

class Model;

// Hands the party's score list, as the scoring screen edits it, to the other players; only for
// a setup that scores its parties. Nothing is saved: the scores reach the service when the
// finish is confirmed.
class SyncPlayersScoreAction {
public:
    // A null model fails with an argument error naming "model".
    explicit SyncPlayersScoreAction(Model* model);
    void Execute();

private:
    Model* _model;
};

}  // namespace cv
