#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>


namespace cv {

class Model;
class Element;

// Lets the other players hear a sound of the elements.
class PlayNetworkSoundsAction {
public:
    PlayNetworkSoundsAction(Model* model, std::string alias, std::vector<std::shared_ptr<Element>> elements);
    void Execute();

private:
    Model* _model;
    std::string _alias;
    std::vector<std::shared_ptr<Element>> _elements;
};

}  // namespace cv
