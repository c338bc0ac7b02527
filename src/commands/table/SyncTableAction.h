#pragma once

namespace cv {

class Model;

// Sends the states of all elements with unsent changes to the other players (the master's
// whole-table sync) and accepts those changes.
class SyncTableAction {
public:
    // Fails with ArgumentNullException("model") for a null model.
    explicit SyncTableAction(Model* model);
    // Nothing unless the current player may act on the table.
    void Execute();

private:
    Model* _model;
};

}  // namespace cv
