#pragma once

namespace cv {

class Model;

// Run by the table build when at most one seated player is online: it leaves the loaded
// selections as they are (no change, no event, no message).
class DeselectAllElementsAction {
public:
    explicit DeselectAllElementsAction(Model* model) : _model(model) {}
    void Execute() {}

private:
    [[maybe_unused]] Model* _model;
};

}  // namespace cv
