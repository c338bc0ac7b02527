#pragma once
#include <memory>
#include <vector>

namespace cv {

class Element;

// Moves several elements with their delta times and sends one move message.
class MoveElementsAction {
public:
    MoveElementsAction(std::vector<std::shared_ptr<Element>> elements, std::vector<float> deltaTime);
    void Execute();

private:
    std::vector<std::shared_ptr<Element>> _elements;
    std::vector<float> _deltaTime;
};

}  // namespace cv
