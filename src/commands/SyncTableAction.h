#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>


namespace cv {

class Model;

// Sends the states of all elements with unsent changes to the other players.
class SyncTableAction {
public:
    explicit SyncTableAction(Model* model);
    void Execute();

private:
    Model* _model;
};

}  // namespace cv
