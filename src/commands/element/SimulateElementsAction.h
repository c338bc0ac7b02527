#pragma once
#include <memory>
#include <vector>

namespace cv {

class Element;
class Model;

// Starts or stops the physics of elements and sends the change.
class SimulateElementsAction {
public:
    SimulateElementsAction(Model* model, bool doSimulation, bool reliable, std::vector<std::shared_ptr<Element>> elements);
    void Execute();

private:
    Model* _model;
    bool _doSimulation;
    bool _reliable;
    std::vector<std::shared_ptr<Element>> _elements;
};

}  // namespace cv
